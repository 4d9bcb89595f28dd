/*
 * Checks how the collection manager builds its state at start from the JSON source and the stored
 * preferences, and what its queries then answer. StickerWorld supplies both inputs: Start writes a
 * source from a SourceSpec and runs the manager, while Restart runs it again on what is there. A
 * test seeds the store first, then reads the pack order, thresholds and save data of the manager
 * returned. Damaged values and broken sources are included: the manager has to go on with what is
 * usable, log the problem and leave the player's stored data alone.
 */
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/StickerTestSupport.h"

namespace vexla {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using testing::Packs;
using testing::SourceSpec;
using testing::StickerId;
using testing::StickerWorld;

// Lists the ids in source order, for comparing with an order that is shuffled.
std::vector<std::string> Ids(const std::vector<testing::PackSpec>& packs) {
    std::vector<std::string> ids;
    for (auto& p : packs) ids.push_back(p.id);
    return ids;
}

// The automatic packs lead in the order the source lists them, p5 before p2, and not in pack
// order. The other five are random, so one start cannot show that they are shuffled; the tails of
// eight seeds are collected and at least two must differ.
TEST(StickerPackOrder, FirstStartPutsAutomaticPacksFirstThenTheRestShuffledAndStoresIt) {
    SourceSpec setup;
    setup.packs = Packs(7, 3);
    setup.automatic = {"p5", "p2"};
    std::set<std::vector<std::string>> tails;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        StickerWorld world(seed);
        auto& m = world.Start(setup);
        ASSERT_EQ(m.orderedPackIds.size(), 7u);
        EXPECT_EQ(m.orderedPackIds[0], "p5");
        EXPECT_EQ(m.orderedPackIds[1], "p2");
        // Compared without regard to order, this shows that no pack is lost or doubled by the
        // shuffle.
        EXPECT_THAT(m.orderedPackIds, UnorderedElementsAreArray(Ids(setup.packs)));
        tails.insert({m.orderedPackIds.begin() + 2, m.orderedPackIds.end()});

        std::string joined;
        // Rebuilds the stored form, ids joined by commas with none at the ends, such as
        // "p5,p2,p0".
        for (auto& id : m.orderedPackIds) joined += (joined.empty() ? "" : ",") + id;
        EXPECT_EQ(world.platform.prefs.GetString("orderedPackIds", ""), joined);

        // The next start uses the stored order, whatever the random source says.
        const auto first = m.orderedPackIds;
        // With another seed a second shuffle would most likely give another order, so an equal
        // result means that the stored one was read.
        world.platform.random.Seed(seed + 100);
        EXPECT_EQ(world.Restart().orderedPackIds, first);
    }
    // A set keeps equal tails once, so a size of 1 would mean that all eight seeds gave the same
    // order.
    EXPECT_GT(tails.size(), 1u) << "the packs after the automatic ones are not shuffled";
}

// Empty pieces of the stored list are dropped without an error, so "p2,,p0," is p2 and p0. The
// automatic p0 is not moved to the front, and p1 and p3 are not appended: a stored order wins over
// the source.
TEST(StickerPackOrder, AStoredOrderIsUsedAsItIsAndPacksAddedLaterStayOut) {
    StickerWorld world;
    world.platform.prefs.SetString("orderedPackIds", "p2,,p0,");
    SourceSpec setup;
    setup.packs = Packs(4, 2);
    setup.automatic = {"p0"};
    testing::LogLines log;
    auto& m = world.Start(setup);
    EXPECT_THAT(m.orderedPackIds, ElementsAre("p2", "p0"));
    EXPECT_THAT(log.errors, IsEmpty());
    // A pack outside the order has position -1 and counts as unlocked.
    EXPECT_EQ(m.PackPosition("p3"), -1);
    EXPECT_TRUE(m.PackIsUnlocked("p3"));
}

// An unknown id is left out and reported, while the second p1 is dropped and the first keeps its
// place. The rest is still a usable order, so no new one is made.
TEST(StickerPackOrder, AStoredOrderNamingUnknownPacksLeavesThemOutWithAnError) {
    StickerWorld world;
    world.platform.prefs.SetString("orderedPackIds", "ghost,p1,p1,p0");
    SourceSpec setup;
    setup.packs = Packs(2, 2);
    testing::LogLines log;
    auto& m = world.Start(setup);
    EXPECT_THAT(m.orderedPackIds, ElementsAre("p1", "p0"));
    EXPECT_TRUE(log.HasError("\"orderedPackIds\" names packs that are not in stickers/collection.json: ghost"));
    // The stored value is not rewritten.
    EXPECT_EQ(world.platform.prefs.GetString("orderedPackIds", ""), "ghost,p1,p1,p0");
}

// Once the unknown ids are gone nothing remains, and an empty order would show no packs. So it is
// treated like a first start, with the new order replacing the stored one.
TEST(StickerPackOrder, AStoredOrderOfOnlyUnknownPacksIsMadeAgain) {
    StickerWorld world;
    world.platform.prefs.SetString("orderedPackIds", "old1,old2");
    SourceSpec setup;
    setup.packs = Packs(3, 2);
    setup.automatic = {"p1"};
    testing::LogLines log;
    auto& m = world.Start(setup);
    ASSERT_EQ(m.orderedPackIds.size(), 3u);
    EXPECT_EQ(m.orderedPackIds[0], "p1");
    EXPECT_TRUE(log.HasError("a new order is made"));
    // The check stops after the automatic pack, because the two behind it are shuffled.
    EXPECT_EQ(world.platform.prefs.GetString("orderedPackIds", "").substr(0, 3), "p1,");
}

// The list grows to one threshold per pack by repeating the last difference: {5, 15} for four
// packs has a step of 10 and goes on with 25 and 35. A longer list is not cut, and a step of 0
// repeats the last value. The last case has a step of 1 from INT_MAX and must stay there, as
// signed overflow is undefined.
TEST(StickerUnlocking, ThresholdsAreExtendedByTheirLastStep) {
    struct Case {
        std::vector<int> thresholds;
        int packs;
        std::vector<int> extended;
    } cases[] = {
        {{5, 15}, 4, {5, 15, 25, 35}},
        {{5, 15, 30}, 6, {5, 15, 30, 45, 60, 75}},
        {{5, 15, 30, 40, 50}, 3, {5, 15, 30, 40, 50}},  // long enough already
        {{10, 10}, 3, {10, 10, 10}},
        {{7}, 3, {7, 14, 21}},  // broken source: the list is taken to start from 0
        {{}, 2, {0, 0}},
        {{INT_MAX - 1, INT_MAX}, 4, {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX}},
    };
    for (auto& c : cases) {
        StickerWorld world;
        SourceSpec setup;
        setup.packs = Packs(c.packs, 1);
        setup.thresholds = c.thresholds;
        testing::LogLines quiet;
        EXPECT_EQ(world.Start(setup).collection.stickerCountsForUnlock, c.extended);
    }
}

// p0 is automatic and needs no threshold, so the pack at position 1 takes the first one, position
// 2 the second, and so on. Owning exactly 15 counts as reaching 15, which makes two thresholds
// reached and the packs at positions 0 to 2 open.
TEST(StickerUnlocking, OwningFifteenUnlocksTheSecondAndThirdPackOfTheOrder) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = Packs(4, 20);
    setup.automatic = {"p0"};
    world.StoreOwned("p0", 15);
    auto& m = world.Start(setup);
    const auto order = m.orderedPackIds;

    // At start the unlock count is read from the store (still 0), not recomputed.
    EXPECT_EQ(m.saveData.unlockedPackCount, 0);
    EXPECT_TRUE(m.PackIsUnlocked(order[0]));
    EXPECT_FALSE(m.PackIsUnlocked(order[1]));

    // Recomputes the count from the stickers owned and also writes it to the store; until then a
    // pack may be locked although its threshold is reached.
    m.UpdatePackUnlockCount();
    EXPECT_EQ(m.saveData.unlockedPackCount, 2);
    EXPECT_EQ(world.platform.prefs.GetInt("stickercollector_unlockedPackCount", -1), 2);
    EXPECT_TRUE(m.PackIsUnlocked(order[1]));
    EXPECT_TRUE(m.PackIsUnlocked(order[2]));
    EXPECT_FALSE(m.PackIsUnlocked(order[3]));
    // A pack that is already open is not the next one; that is the first locked pack after it.
    EXPECT_FALSE(m.PackWillBeUnlockedNext(order[2]));
    EXPECT_TRUE(m.PackWillBeUnlockedNext(order[3]));
    // The difference is threshold minus distinct stickers owned: 25 - 15 = 10 here, and 5 - 15 =
    // -10 for the pack opened first. Callers must expect negative values, as the result is not cut
    // off at 0.
    EXPECT_EQ(m.StickersUntilUnlockPack(order[3]), 10);
    EXPECT_EQ(m.StickersUntilUnlockPack(order[0]), 0);   // automatic
    EXPECT_EQ(m.StickersUntilUnlockPack(order[1]), -10);  // reached long ago
    EXPECT_EQ(m.StickersUntilUnlockPack("unknown"), 0);
}

// A page starts at page size times page index. For six packs and size 4, page 1 starts at 4 and
// holds the last two, and page 2 starts at 8, past the end. A size of 0 or a negative page gives
// an empty page.
TEST(StickerCollectionPages, APageHoldsItsSliceOfTheOrder) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = Packs(6, 1);
    auto& m = world.Start(setup);
    const auto& o = m.orderedPackIds;
    EXPECT_THAT(m.GetPacksForPage(4, 0), ElementsAre(o[0], o[1], o[2], o[3]));
    EXPECT_THAT(m.GetPacksForPage(4, 1), ElementsAre(o[4], o[5]));
    EXPECT_THAT(m.GetPacksForPage(4, 2), IsEmpty());
    EXPECT_THAT(m.GetPacksForPage(6, 0), ElementsAre(o[0], o[1], o[2], o[3], o[4], o[5]));
    EXPECT_THAT(m.GetPacksForPage(0, 0), IsEmpty());
    EXPECT_THAT(m.GetPacksForPage(2, -1), IsEmpty());
    // The product of these two does not fit an int, so the start of the page must not be computed
    // in plain int.
    EXPECT_THAT(m.GetPacksForPage(INT_MAX, INT_MAX), IsEmpty());
}

// Count and shine are judged separately, so damage to one does not cost the other: "7_x" keeps its
// 7 copies and "-4_1" keeps its shine with a count of 0. A count that is negative, too large or
// followed by letters becomes 0. A missing or empty value is the normal state of a sticker never
// awarded and gives no warning, whereas "___" has text but no pieces and does.
TEST(StickerSaveData, StoredStickerValuesAreReadLeniently) {
    const struct {
        const char* stored;  // nullptr: no value stored
        int count;
        bool shiny;
        bool damaged;  // a warning line names the key
    } cases[] = {
        {nullptr, 0, false, false},
        {"", 0, false, false},
        {"3_0", 3, false, false},
        {"2_1", 2, true, false},
        {"0_1", 0, true, false},
        {"5", 5, false, false},     // no shine piece: not shiny
        {"1__1", 1, true, false},   // empty pieces are dropped
        {"_1", 1, false, false},    // … so the first piece is the count
        {" 3 _1", 3, true, false},  // spaces around a number
        {"abc", 0, false, true},
        {"x_y_z", 0, false, true},
        {"7_x", 7, false, true},
        {"-4_1", 0, true, true},
        {"12abc_2", 0, true, true},
        {"99999999999999999999_0", 0, false, true},
        {"___", 0, false, true},
        {"4_1_junk", 4, true, true},
    };
    for (auto& c : cases) {
        StickerWorld world;
        SourceSpec setup;
        setup.packs = {{"p0", 1}};
        // The null row leaves the key out altogether, which is a different case from storing an
        // empty text.
        if (c.stored) world.platform.prefs.SetString("stickercollector_p0_s0", c.stored);
        testing::LogLines log;
        auto& m = world.Start(setup);
        const StickerItemSaveData* item = m.GetStickerSaveData("p0", "s0");
        ASSERT_NE(item, nullptr);
        // A std::string must not be built from a null pointer, hence the substitute label.
        const std::string label = c.stored ? c.stored : "(none)";
        EXPECT_EQ(item->awardedCount, c.count) << label;
        EXPECT_EQ(item->isShiny, c.shiny) << label;
        // Ownership depends on the count alone: "0_1" is shiny but does not count as owned.
        EXPECT_EQ(m.GetUniqueOwnedStickerCountInPack("p0"), c.count > 0 ? 1 : 0) << label;
        EXPECT_EQ(log.Contains("Stored value of stickercollector_p0_s0 is damaged"), c.damaged) << label;
        // Damaged values are reported as warnings; an error here would mean that the start itself
        // had failed.
        EXPECT_THAT(log.errors, IsEmpty()) << label;
    }
}

// A sticker's value kept as a number (the store keeps one type per key): not owned, and said.
TEST(StickerSaveData, AStickerValueKeptAsANumberIsNamed) {
    StickerWorld world;
    world.platform.prefs.SetInt("stickercollector_p0_s0", 3);
    SourceSpec setup;
    setup.packs = {{"p0", 1}};
    testing::LogLines log;
    auto& m = world.Start(setup);
    // The number is quoted in the warning but not taken over as a count, so this is 0 and not 3.
    EXPECT_EQ(m.GetStickerSaveData("p0", "s0")->awardedCount, 0);
    EXPECT_TRUE(log.Contains("Stored value of stickercollector_p0_s0 is damaged: \"3\"; a number where text belongs; "
                             "the sticker is not owned"));
}

// A negative count is raised to 0, a sound one such as 4 passes unchanged, and INT_MAX is lowered
// to 3, the number of thresholds for three packs.
TEST(StickerSaveData, DamagedStoredCountsAreKeptInRange) {
    StickerWorld world;
    world.platform.prefs.SetInt("stickercollector_p0:completionCount", -5);
    world.platform.prefs.SetInt("stickercollector_p1:completionCount", 4);
    world.platform.prefs.SetInt("stickercollector_unlockedPackCount", INT_MAX);
    SourceSpec setup;
    setup.packs = Packs(3, 2);
    setup.automatic = {"p0", "p1"};
    auto& m = world.Start(setup);
    EXPECT_EQ(m.GetStickerPackSaveData("p0")->completionCount, 0);
    EXPECT_EQ(m.GetStickerPackSaveData("p1")->completionCount, 4);
    // No more thresholds can be reached than there are.
    EXPECT_EQ(m.saveData.unlockedPackCount, 3);
    for (auto& id : m.orderedPackIds) EXPECT_TRUE(m.PackIsUnlocked(id)) << id;

    world.platform.prefs.SetInt("stickercollector_unlockedPackCount", -2);
    // This log begins after the first start, so both warnings come from the restart. The one for
    // p0 shows that reading corrects the value in memory only: the -5 is still in the store.
    testing::LogLines log;
    EXPECT_EQ(world.Restart().saveData.unlockedPackCount, 0);
    EXPECT_TRUE(log.Contains("Stored value of stickercollector_unlockedPackCount is damaged"));
    EXPECT_TRUE(log.Contains("Stored value of stickercollector_p0:completionCount is damaged"));
}

// The source lists p1 before p0, so save data sorted by id would fail here. The order matters
// because the analytics strings identify a pack by its place.
TEST(StickerSaveData, PopulatesEveryPackAndStickerInSourceOrderAndStoresEveryKey) {
    StickerWorld world;
    world.platform.prefs.SetString("stickercollector_p1_s2", "2_1");
    world.platform.prefs.SetInt("stickercollector_p1:completionCount", 3);
    world.platform.prefs.SetInt("stickercollector_unlockedPackCount", 1);
    SourceSpec setup;
    setup.packs = {{"p1", 3}, {"p0", 2}};
    auto& m = world.Start(setup);

    ASSERT_EQ(m.saveData.stickerPacks.size(), 2u);
    EXPECT_EQ(m.saveData.stickerPacks[0].packId, "p1");
    EXPECT_EQ(m.saveData.stickerPacks[1].packId, "p0");
    std::vector<std::string> p1Ids;
    for (auto& s : m.saveData.stickerPacks[0].stickers) p1Ids.push_back(s.stickerId);
    EXPECT_THAT(p1Ids, ElementsAre("s0", "s1", "s2"));
    EXPECT_EQ(m.saveData.unlockedPackCount, 1);
    EXPECT_EQ(m.GetStickerPackSaveData("p1")->completionCount, 3);
    EXPECT_EQ(m.GetEarnedStickerIds("p1"), std::vector<std::string>{"s2"});
    EXPECT_THAT(m.GetUnearnedStickerIds("p1"), ElementsAre("s0", "s1"));

    // Writes a value for each sticker, including "0_0" for those never awarded.
    m.StoreSaveData();
    auto& prefs = world.platform.prefs;
    // The defaults "?" and -1 are not values that would be stored, so they reveal a key that was
    // not written.
    EXPECT_EQ(prefs.GetString("stickercollector_p1_s0", "?"), "0_0");
    EXPECT_EQ(prefs.GetString("stickercollector_p1_s2", "?"), "2_1");
    EXPECT_EQ(prefs.GetString("stickercollector_p0_s1", "?"), "0_0");
    EXPECT_EQ(prefs.GetInt("stickercollector_p1:completionCount", -1), 3);
    EXPECT_EQ(prefs.GetInt("stickercollector_p0:completionCount", -1), 0);
    EXPECT_EQ(prefs.GetInt("stickercollector_unlockedPackCount", -1), 1);
}

// An unknown id is an ordinary answer and not a failure: records come back as nullptr, counts as 0
// and lists empty. Code that uses a record has to check the pointer first.
TEST(StickerCollectionLookups, FindSourceAndSavedRecordsAndGiveNothingForUnknownIds) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 3}, {"p1", 5}};
    world.StoreOwned("p1", 2);
    auto& m = world.Start(setup);

    ASSERT_NE(m.GetPictureBundle("p1"), nullptr);
    EXPECT_EQ(m.GetPictureBundle("p1")->title, "Title p1");
    ASSERT_NE(m.GetStickerListing("p1", "s4"), nullptr);
    EXPECT_EQ(m.GetStickerListing("p1", "s4")->image, "stickers/p1/s4.png");
    EXPECT_EQ(m.GetTotalStickersInPack("p1"), 5);
    EXPECT_EQ(m.GetUniqueOwnedStickerCountInPack("p1"), 2);
    EXPECT_EQ(m.GetTotalUniqueOwnedStickers(), 2);

    EXPECT_EQ(m.GetPictureBundle("nope"), nullptr);
    // A known pack with an unknown sticker and an unknown pack with a common sticker id are
    // separate lookups, and either can fail.
    EXPECT_EQ(m.GetStickerListing("p1", "nope"), nullptr);
    EXPECT_EQ(m.GetStickerListing("nope", "s0"), nullptr);
    EXPECT_EQ(m.GetStickerPackSaveData("nope"), nullptr);
    EXPECT_EQ(m.GetStickerSaveData("p1", "nope"), nullptr);
    EXPECT_EQ(m.GetTotalStickersInPack("nope"), 0);
    EXPECT_EQ(m.GetUniqueOwnedStickerCountInPack("nope"), 0);
    EXPECT_THAT(m.GetEarnedStickerIds("nope"), IsEmpty());
}

// One number per pack in source order, separated by commas. 12 is the single digit C, and 33 is 1
// * 32 + 1, written as "11". The three copies of each sticker in c would give 99 if copies were
// counted.
TEST(StickerCollectionAnalytics, ProgressStringGivesDistinctOwnedPerPackInBase32) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"a", 40}, {"b", 40}, {"c", 40}};
    world.StoreOwned("b", 12);
    world.StoreOwned("c", 33, 3);  // copies do not count, distinct stickers do
    auto& m = world.Start(setup);
    EXPECT_EQ(m.GetStickerProgressAnalyticString(), "0,C,11");
}

TEST(StickerCollectionBadSource, AMissingFileIsReportedAndTheGameGoesOnWithoutPacks) {
    StickerWorld world;
    // No source is set in this test, and this directory does not exist, so the read has to fail.
    world.platform.resources.fallbackDirectory = "/nonexistent-vexla-assets";
    world.platform.prefs.SetString("orderedPackIds", "p0,p1");
    testing::LogLines log;
    // Restart is used because Start would write a source from a SourceSpec.
    auto& m = world.Restart();

    EXPECT_TRUE(log.HasError("Sticker collection source stickers/collection.json "
                             "(/nonexistent-vexla-assets/stickers/collection.json): the file could not be read"));
    EXPECT_THAT(m.orderedPackIds, IsEmpty());
    EXPECT_THAT(m.saveData.stickerPacks, IsEmpty());
    EXPECT_THAT(m.GetPacksForPage(4, 0), IsEmpty());
    EXPECT_EQ(m.GetStickerProgressAnalyticString(), "");
    // The order made on an earlier run survives until the file is sound again.
    EXPECT_EQ(world.platform.prefs.GetString("orderedPackIds", ""), "p0,p1");

    log.Clear();
    // With no packs loaded, p0 is an unknown pack like any other, so the award ends with the usual
    // error and an empty list.
    m.AwardStickers("p0");
    EXPECT_TRUE(log.HasError("Cannot award stickers: there is no sticker pack \"p0\""));
    EXPECT_THAT(m.lastAwardedStickers, IsEmpty());
}

// Each of the two faults gets its own line, so the first does not hide the second, and neither
// stops the start.
TEST(StickerCollectionBadSource, EachProblemIsAnErrorLineNamingTheFile) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = Packs(3, 4);
    setup.automatic = {"p0", "ghost"};
    setup.thresholds = {5};
    testing::LogLines log;
    auto& m = world.Start(setup);

    const std::string prefix = "Sticker collection source stickers/collection.json: ";
    EXPECT_TRUE(log.HasError(prefix + "\"stickerCountsForUnlock\" needs at least two entries, found 1"));
    EXPECT_TRUE(log.HasError(prefix + "automatically unlocked pack \"ghost\" is not in \"pictureBundles\""));
    // What is usable is used: three packs, p0 first and unlocked, thresholds 5, 10.
    EXPECT_EQ(m.orderedPackIds.size(), 3u);
    EXPECT_EQ(m.orderedPackIds[0], "p0");
    EXPECT_THAT(m.collection.stickerCountsForUnlock, ElementsAre(5, 10, 15));
    EXPECT_TRUE(m.PackIsUnlocked("p0"));
    // The unknown "ghost" does not count as an automatic pack; if it did, two positions would be
    // open from the start and this pack would be unlocked.
    EXPECT_FALSE(m.PackIsUnlocked(m.orderedPackIds[1]));
}

TEST(StickerCollectionBadSource, MalformedJsonGivesNoPacksAndKeepsTheSavedCollection) {
    StickerWorld world;
    world.platform.prefs.SetString("stickercollector_p0_s0", "4_0");
    // The text breaks off inside an object, so no part of it is used, not even the pack id already
    // read.
    world.SetSource("{ \"pictureBundles\": { \"p0\": ");
    testing::LogLines log;
    auto& m = world.Restart();
    EXPECT_TRUE(log.HasError("Sticker collection source stickers/collection.json: it is not valid JSON"));
    EXPECT_THAT(m.saveData.stickerPacks, IsEmpty());
    // An award for a pack that was not loaded must not write the store, or the four copies saved
    // for s0 would be lost along with the faulty source.
    m.AwardStickers("p0");
    EXPECT_EQ(world.platform.prefs.GetString("stickercollector_p0_s0", ""), "4_0");
}

}  // namespace
}  // namespace vexla
