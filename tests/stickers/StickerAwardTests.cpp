/*
 * Checks what awarding stickers for a completed quiz puts into lastAwardedStickers, the save data
 * and the preferences. A test seeds the preferences of a StickerWorld and describes the source in
 * a SourceSpec, then calls Start, which reads both. The second argument of Start is the award
 * size: new stickers come first, as many as the entry for the pack's completion count allows, and
 * owned ones fill the rest. The last group puts the collection into a scene with the event bus and
 * the quiz engine, where a queued quiz event leads to the award and, some ticks later, to the
 * reveal request.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "quiz/QuestionManager.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/StickerTestSupport.h"

namespace vexla {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using testing::Packs;
using testing::SourceSpec;
using testing::StickerId;
using testing::StickerWorld;

// Gives -1 for a sticker or pack without a save record, so that an id the manager does not know
// cannot pass for a sticker owned zero times.
int OwnedCount(StickerCollectionManager& m, const std::string& pack, const std::string& sticker) {
    const auto* item = m.GetStickerSaveData(pack, sticker);
    return item ? item->awardedCount : -1;
}

// The pack has never been completed, so its completion count 0 picks the entry {"0", 3}: three new
// stickers. They use up the award size of 3, which leaves 3 - 3 = 0 repeats.
TEST(StickerAward, FirstCompletionGivesOnlyNewStickers) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 10}};
    setup.earnedPerTurn = {{"0", 3}};
    auto& m = world.Start(setup, 3);
    testing::LogLines log;
    m.AwardStickers("p0");

    ASSERT_EQ(m.lastAwardedStickers.size(), 3u);
    // The set drops duplicates, so a size of 3 proves that no sticker was drawn twice.
    std::set<std::string> distinct(m.lastAwardedStickers.begin(), m.lastAwardedStickers.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (auto& id : m.lastAwardedStickers) EXPECT_EQ(OwnedCount(m, "p0", id), 1) << id;
    EXPECT_EQ(m.GetUniqueOwnedStickerCountInPack("p0"), 3);
    EXPECT_EQ(m.GetStickerPackSaveData("p0")->completionCount, 1);
    EXPECT_TRUE(log.Contains("Awarding 3 new stickers"));
    EXPECT_TRUE(log.Contains("Awarding 0 existing stickers"));

    // The award is stored: a new run sees it (the old manager is gone after the restart).
    const std::vector<std::string> awarded = m.lastAwardedStickers;
    auto& again = world.Restart();
    EXPECT_EQ(again.GetUniqueOwnedStickerCountInPack("p0"), 3);
    EXPECT_EQ(again.GetStickerPackSaveData("p0")->completionCount, 1);
    // A stored sticker value is the number of copies, an underscore and the shine flag: "1_0" is
    // one copy, not shiny.
    for (auto& id : awarded)
        EXPECT_EQ(world.platform.prefs.GetString(StickerCollectionManager::StickerKey("p0", id), ""), "1_0");
}

// Both packs stand at completion count 5 while the source has an entry for 0 alone, so the number
// of new stickers is 0. For p0 the repeats are then the smaller of 3 - 0 and the 4 owned, which is
// 3.
TEST(StickerAward, ACompletionCountWithoutEntryGivesOnlyRepeats) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 8}, {"p1", 8}};
    setup.earnedPerTurn = {{"0", 3}};
    // The counts have to be in the store before Start, as the save data is filled from it there.
    world.platform.prefs.SetInt("stickercollector_p0:completionCount", 5);
    world.platform.prefs.SetInt("stickercollector_p1:completionCount", 5);
    world.StoreOwned("p0", 4);
    auto& m = world.Start(setup, 3);

    testing::LogLines log;
    m.AwardStickers("p0");
    ASSERT_EQ(m.lastAwardedStickers.size(), 3u);
    // StoreOwned gave one copy of each, so a repeat brings the count to 2 while the number of
    // distinct stickers stays at 4.
    for (auto& id : m.lastAwardedStickers) EXPECT_EQ(OwnedCount(m, "p0", id), 2) << id;
    EXPECT_EQ(m.GetUniqueOwnedStickerCountInPack("p0"), 4);
    EXPECT_TRUE(log.Contains("Awarding 0 new stickers"));
    EXPECT_TRUE(log.Contains("Awarding 3 existing stickers"));

    // Nothing owned in the pack: nothing at all, but the completion still counts.
    m.AwardStickers("p1");
    EXPECT_THAT(m.lastAwardedStickers, IsEmpty());
    EXPECT_EQ(m.GetStickerPackSaveData("p1")->completionCount, 6);
}

// The entry for completion 2 asks for three new stickers but two are left, so the award has 2 new
// ones and 4 - 2 = 2 repeats. The missing new sticker is made up by a repeat, which keeps the
// award at its full size.
TEST(StickerAward, TheLastStickersOfAPackAreToppedUpWithRepeats) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 6}};
    setup.earnedPerTurn = {{"2", 3}};
    world.platform.prefs.SetInt("stickercollector_p0:completionCount", 2);
    world.StoreOwned("p0", 4);  // s4 and s5 still to collect
    auto& m = world.Start(setup, 4);

    m.AwardStickers("p0");
    ASSERT_EQ(m.lastAwardedStickers.size(), 4u);
    // New stickers lead the list, but the order among them is random, hence the sort before
    // comparing.
    std::vector<std::string> firstTwo(m.lastAwardedStickers.begin(), m.lastAwardedStickers.begin() + 2);
    std::sort(firstTwo.begin(), firstTwo.end());
    EXPECT_THAT(firstTwo, ElementsAre("s4", "s5"));
    // A sticker that was new in this award must not come back as one of its own repeats, so the
    // repeats are drawn from what was owned before it.
    for (size_t i = 2; i < 4; ++i) {
        const auto& id = m.lastAwardedStickers[i];
        EXPECT_NE(id, "s4");
        EXPECT_NE(id, "s5");
        EXPECT_EQ(OwnedCount(m, "p0", id), 2) << id;
    }
    EXPECT_EQ(m.GetUniqueOwnedStickerCountInPack("p0"), 6);
}

// The entry may exceed the award size: 5 new stickers against a size of 3 gives 3 - 5 = -2
// repeats, taken as 0. The size limits the repeats and does not cut the new stickers, so the award
// holds 5.
TEST(StickerAward, MoreNewStickersThanTheAwardSizeGiveNoRepeats) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 10}};
    setup.earnedPerTurn = {{"0", 5}};
    world.StoreOwned("p0", 2);
    auto& m = world.Start(setup, 3);
    m.AwardStickers("p0");
    ASSERT_EQ(m.lastAwardedStickers.size(), 5u);
    // The two stickers owned beforehand would show a count of 2 if one of them had been repeated.
    for (auto& id : m.lastAwardedStickers) EXPECT_EQ(OwnedCount(m, "p0", id), 1) << id;
}

// p0 is automatic and takes position 0, so the first threshold, 5, belongs to the pack at position
// 1. Three stickers leave 5 - 3 = 2 to go; the second award makes six and passes it. The order
// after p0 is shuffled, which is why the pack is looked up and not named.
TEST(StickerAward, ReachingAThresholdUnlocksTheNextPackOfTheOrder) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = Packs(3, 10);
    setup.automatic = {"p0"};
    setup.thresholds = {5, 10};
    setup.earnedPerTurn = {{"0", 3}, {"1", 3}};
    auto& m = world.Start(setup, 3);
    const std::string next = m.orderedPackIds[1];

    m.AwardStickers("p0");
    EXPECT_FALSE(m.PackIsUnlocked(next));
    EXPECT_TRUE(m.PackWillBeUnlockedNext(next));
    EXPECT_EQ(m.StickersUntilUnlockPack(next), 2);
    m.AwardStickers("p0");
    EXPECT_TRUE(m.PackIsUnlocked(next));
    EXPECT_EQ(m.saveData.unlockedPackCount, 1);
    // The default of -1 tells a missing key from a stored count.
    EXPECT_EQ(world.platform.prefs.GetInt("stickercollector_unlockedPackCount", -1), 1);
    EXPECT_EQ(world.Restart().saveData.unlockedPackCount, 1);
}

// Without any entry the award is repeats alone, and with two stickers owned and a size of 2 both
// must be chosen, so the outcome does not depend on the random source. The sticker not awarded is
// still written, as "0_0".
TEST(StickerAward, ShineIsKeptThroughAnAward) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 3}};
    setup.earnedPerTurn = {};
    world.platform.prefs.SetString("stickercollector_p0_s0", "1_1");
    world.platform.prefs.SetString("stickercollector_p0_s1", "1_0");
    auto& m = world.Start(setup, 2);
    m.AwardStickers("p0");
    EXPECT_EQ(world.platform.prefs.GetString("stickercollector_p0_s0", ""), "2_1");
    EXPECT_EQ(world.platform.prefs.GetString("stickercollector_p0_s1", ""), "2_0");
    EXPECT_EQ(world.platform.prefs.GetString("stickercollector_p0_s2", ""), "0_0");
}

TEST(StickerAward, AnUnknownPackAwardsNothingAndStoresNothing) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 3}};
    auto& m = world.Start(setup);
    m.AwardStickers("p0");
    // The snapshot follows a real award, so the keys that a successful award writes are in it. The
    // comparison at the end therefore also notices a completion count raised for an unknown pack.
    const auto before = world.platform.prefs.Entries();
    testing::LogLines log;
    for (const char* id : {"", "ghost"}) {
        m.AwardStickers(id);
        EXPECT_THAT(m.lastAwardedStickers, IsEmpty());
        EXPECT_TRUE(log.HasError("Cannot award stickers: there is no sticker pack \"" + std::string(id) + "\""));
    }
    EXPECT_EQ(world.platform.prefs.Entries(), before);
}

// The string names the packs sharing the highest distinct count by their index in the source,
// joined with slashes. {4, 0, 4, 2} has its maximum at 0 and 2, giving "0/2". A maximum of zero
// means no favourite, and index 10 is written as the single digit "A".
TEST(StickerAwardAnalytics, FavouritePacksAreThoseWithTheMostDistinctStickers) {
    const struct {
        std::vector<int> owned;
        const char* expected;
    } cases[] = {
        {{4, 0, 4, 2}, "0/2"},
        {{0, 0}, ""},
        {{1, 0}, "0"},
        {{1, 3, 3, 2}, "1/2"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}, "A"},
    };
    for (auto& c : cases) {
        StickerWorld world;
        SourceSpec setup;
        setup.packs = Packs(static_cast<int>(c.owned.size()), 5);
        // Ownership is stored by source index, while the display order is shuffled; the expected
        // strings hold because the indices follow the source.
        for (size_t i = 0; i < c.owned.size(); ++i) world.StoreOwned(setup.packs[i].id, c.owned[i]);
        EXPECT_EQ(world.Start(setup).GetFavouritePackAnalyticString(), c.expected);
    }
}

// Each award sends two properties, the progress first and the favourite second, so award k (from
// 0) is at sent[2k] and sent[2k + 1]. p1 goes from 3 to 6 distinct stickers and overtakes the 4 of
// p0 with the second award.
TEST(StickerAwardAnalytics, AnAwardSetsBothUserProperties) {
    StickerWorld world;
    SourceSpec setup;
    setup.packs = {{"p0", 20}, {"p1", 20}};
    setup.earnedPerTurn = {{"0", 3}, {"1", 3}, {"2", 3}};
    world.StoreOwned("p0", 4);
    auto& m = world.Start(setup);
    std::vector<std::pair<std::string, std::string>> sent;
    m.setUserProperty = [&](const std::string& id, const std::string& value) { sent.emplace_back(id, value); };
    testing::LogLines log;
    m.AwardStickers("p1");
    m.AwardStickers("p1");
    m.AwardStickers("p1");  // 9 distinct in p1 after three awards
    m.AwardStickers("p1");  // completion 3 has no entry: repeats only

    ASSERT_EQ(sent.size(), 8u);
    EXPECT_THAT(sent[0], Pair("stickers_collected_per_p", "4,3"));
    EXPECT_THAT(sent[1], Pair("favourite_pack", "0"));
    EXPECT_THAT(sent[2], Pair("stickers_collected_per_p", "4,6"));
    EXPECT_THAT(sent[3], Pair("favourite_pack", "1"));
    // The fourth award adds copies but no distinct sticker, so it sends the same values as the
    // third.
    EXPECT_THAT(sent[6], Pair("stickers_collected_per_p", "4,9"));
    EXPECT_THAT(sent[7], Pair("favourite_pack", "1"));
    EXPECT_TRUE(log.Contains("Sending stickers analytic: 4,3"));
    EXPECT_TRUE(log.Contains("Sending favouritePackAnalytic: 0"));
    EXPECT_TRUE(log.Contains("Sending favouritePackAnalytic: 1"));
}

// Over many random collections: an award holds no sticker twice, has the size given by
// the counts, takes new stickers only from those not owned and repeats only from those
// owned before, lists the new ones first, changes counts by exactly one and never the shine.
TEST(StickerAwardProperties, HoldOverManyRandomCollections) {
    // The fixed seed gives the same rounds on each run with one standard library; the
    // distribution's algorithm is left to the implementation, so another library may draw other
    // rounds.
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    for (int round = 0; round < 400; ++round) {
        StickerWorld world(static_cast<unsigned>(round + 1));
        const int size = pick(0, 14);
        const int completions = pick(0, 6);
        const int toAward = pick(0, 6);
        SourceSpec setup;
        setup.packs = {{"p0", size}, {"p1", 3}};
        setup.earnedPerTurn.clear();
        // About a quarter of the completion counts get no entry, which covers the case of no new
        // stickers. A value of up to 8 can also exceed the stickers left or the award size.
        for (int c = 0; c <= 6; ++c)
            if (pick(0, 3) > 0) setup.earnedPerTurn.emplace_back(std::to_string(c), pick(0, 8));
        const bool noneOwned = pick(0, 4) == 0;  // packs without any sticker owned come up often
        std::map<std::string, std::pair<int, bool>> before;
        for (int i = 0; i < size; ++i) {
            // Half of the eight values from -3 to 4 end up as 0, so a usual round mixes owned and
            // missing stickers. The shine is drawn separately, so a sticker may be shiny with no
            // copies.
            const int copies = noneOwned ? 0 : std::max(0, pick(-3, 4));
            const bool shiny = pick(0, 3) == 0;
            before[StickerId(i)] = {copies, shiny};
            world.platform.prefs.SetString(StickerCollectionManager::StickerKey("p0", StickerId(i)),
                                           std::to_string(copies) + (shiny ? "_1" : "_0"));
        }
        world.platform.prefs.SetInt(StickerCollectionManager::CompletionCountKey("p0"), completions);
        testing::LogLines quiet;
        auto& m = world.Start(setup, toAward);

        // Both lists are copies taken before the award, because the award moves stickers from one
        // group to the other.
        const auto earned = m.GetEarnedStickerIds("p0");
        const auto unearned = m.GetUnearnedStickerIds("p0");
        int n = 0;
        for (auto& [count, value] : setup.earnedPerTurn)
            if (count == std::to_string(completions)) n = value;
        // With n = 8, five stickers missing, nine owned and an award size of 6, this gives 5 new
        // and min(6 - 5, 9) = 1 repeat.
        const size_t newCount = std::min<size_t>(n, unearned.size());
        // The subtraction is done in int: in size_t, 2 - 5 would wrap to a huge number and the
        // maximum with 0 would have no effect.
        const size_t repeatCount = std::min<size_t>(std::max<int>(toAward - static_cast<int>(newCount), 0), earned.size());

        // Clearing here makes sure that the line checked below comes from the award and not from
        // the start.
        quiet.Clear();
        m.AwardStickers("p0");
        const auto& award = m.lastAwardedStickers;
        const std::string label = "round " + std::to_string(round) + " size " + std::to_string(size) + " n " +
                                  std::to_string(n) + " toAward " + std::to_string(toAward);

        ASSERT_EQ(award.size(), newCount + repeatCount) << label;
        EXPECT_EQ(std::set<std::string>(award.begin(), award.end()).size(), award.size()) << label;
        for (size_t i = 0; i < award.size(); ++i) {
            const int owned = before.at(award[i]).first;
            if (i < newCount) {
                EXPECT_EQ(owned, 0) << label << " new sticker " << award[i] << " was owned";
            } else {
                EXPECT_GT(owned, 0) << label << " repeat " << award[i] << " was not owned";
            }
        }
        // The log line gives the number the source asks for, n, even when fewer stickers were
        // left; newCount would be wrong here.
        EXPECT_TRUE(quiet.Contains("Awarding " + std::to_string(n) + " new stickers")) << label;

        // This copy is needed further down, since award refers to a list inside the manager that
        // the restart destroys.
        const std::set<std::string> awarded(award.begin(), award.end());
        for (auto& [id, state] : before) {
            const auto* item = m.GetStickerSaveData("p0", id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->awardedCount, state.first + (awarded.count(id) ? 1 : 0)) << label << " " << id;
            EXPECT_EQ(item->isShiny, state.second) << label << " " << id;
        }
        EXPECT_EQ(m.GetStickerPackSaveData("p0")->completionCount, completions + 1) << label;
        EXPECT_EQ(m.GetUniqueOwnedStickerCountInPack("p1"), 0) << label;

        // What is stored is what is in memory.
        auto& reloaded = world.Restart(toAward);
        for (auto& [id, state] : before) {
            const auto* item = reloaded.GetStickerSaveData("p0", id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->awardedCount, state.first + (awarded.count(id) ? 1 : 0)) << label << " " << id;
            EXPECT_EQ(item->isShiny, state.second) << label << " " << id;
        }
    }
}

// Records the award that the reveal would read, at the moment it is requested.
class RevealProbe : public Component {
public:
    // One entry for each reveal request, so the size tells how often it was requested. The lists
    // are copies and keep their content if the manager's list changes later.
    std::vector<std::vector<std::string>> seen;
    void OnRequestStickerReveal() { seen.push_back(StickerCollectionManager::instance->lastAwardedStickers); }
    VEXLA_MESSAGES(RevealProbe, Component, VEXLA_HANDLER(OnRequestStickerReveal))
};

// The managers as the game has them: the bus, the game flow, the quiz engine handing its
// completed quizzes to the collection's award, the collection and a reveal probe.
struct QuizEndWorld {
    StickerWorld world;
    // These are filled by the constructor and refer to components of the scene in world.scene, so
    // they are of use only as long as that scene lives.
    StickerCollectionManager* stickers = nullptr;
    QuestionManager* engine = nullptr;
    RevealProbe* probe = nullptr;

    explicit QuizEndWorld(const SourceSpec& setup) {
        // The source is put in place before the collection manager is added, since the manager
        // builds its packs from it.
        world.SetSource(testing::MakeSource(setup).dump());
        world.scene = std::make_unique<Scene>(world.platform);
        Node* managers = world.scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<RegisterWithEventManager>();
        managers->AddComponent<GameManager>()->hasBegun = true;
        engine = managers->AddComponent<QuestionManager>();
        // This link carries a completed quiz over to the collection; the award goes to whatever
        // selectedPackId holds at that moment.
        engine->awardStickers = &StickerCollectionManager::AwardSelectedPack;
        stickers = managers->AddComponent<StickerCollectionManager>();
        probe = managers->AddComponent<RevealProbe>();
        world.scene->Tick(0.1f);  // listeners register on their first frame
    }
    // The quiz completes in the next tick, as after its last right answer; the tick's
    // commit follows.
    void CompleteQuiz() {
        EventManager::QueueEvent("OnQuizComplete", 0);
        world.scene->Tick(0.1f);
    }
};

// The award is decided and stored in the same commit as the quiz's completion, so a game
// closed or killed before the reveal (two seconds later) has both or neither; the reveal
// then shows the award stored, and awards nothing more.
TEST(QuizEndAward, TheCompletionsCommitHoldsItsAwardAndTheRevealOnlyShowsIt) {
    // Nothing is owned in p1, so there is nothing to repeat and the award is exactly the 3 new
    // stickers of the entry, whatever the award size.
    SourceSpec setup;
    setup.packs = {{"p0", 6}, {"p1", 6}};
    setup.earnedPerTurn = {{"0", 3}};
    QuizEndWorld w(setup);
    auto& prefs = w.world.platform.prefs;
    w.stickers->selectedPackId = "p1";

    w.CompleteQuiz();
    ASSERT_EQ(w.stickers->lastAwardedStickers.size(), 3u);
    // This is a reference to the keys of the latest commit, so it has to be read before further
    // ticks can commit again.
    const auto& committed = prefs.lastCommitKeys;
    EXPECT_TRUE(committed.count("sequenceCompletionCount"));
    EXPECT_TRUE(committed.count("stickercollector_p1:completionCount"));
    EXPECT_TRUE(committed.count(StickerCollectionManager::kUnlockedPackCountKey));
    for (const auto& id : w.stickers->lastAwardedStickers) {
        EXPECT_TRUE(committed.count(StickerCollectionManager::StickerKey("p1", id))) << id;
        EXPECT_EQ(prefs.GetString(StickerCollectionManager::StickerKey("p1", id), ""), "1_0") << id;
    }
    EXPECT_EQ(prefs.GetInt("sequenceCompletionCount", 0), 1);
    EXPECT_EQ(prefs.GetInt("stickercollector_p1:completionCount", 0), 1);
    // The award is already stored at this point although no reveal has been requested.
    EXPECT_THAT(w.probe->seen, IsEmpty());

    // Two seconds later the reveal shows what was stored; nothing more is awarded.
    const std::vector<std::string> awarded = w.stickers->lastAwardedStickers;
    // 25 ticks of 0.1 make 2.5 seconds, enough to pass the delay of two seconds; the size of 1
    // also shows that the request is not repeated.
    for (int i = 0; i < 25; ++i) w.world.scene->Tick(0.1f);
    ASSERT_EQ(w.probe->seen.size(), 1u);
    EXPECT_EQ(w.probe->seen[0], awarded);
    EXPECT_EQ(prefs.GetInt("stickercollector_p1:completionCount", 0), 1);
    EXPECT_EQ(w.stickers->GetUniqueOwnedStickerCountInPack("p1"), 3);
    EXPECT_EQ(w.stickers->GetUniqueOwnedStickerCountInPack("p0"), 0);
}

// selectedPackId is left untouched. The refused award must not hold up the rest of the quiz's end:
// the completion is counted and the reveal is requested with an empty list.
TEST(QuizEndAward, WithoutASelectedPackTheQuizAwardsNothingAndTheRevealIsStillRequested) {
    SourceSpec setup;
    setup.packs = {{"p0", 6}};
    QuizEndWorld w(setup);

    testing::LogLines log;
    w.CompleteQuiz();
    EXPECT_TRUE(log.HasError("Cannot award stickers: there is no sticker pack \"\""));
    EXPECT_EQ(w.world.platform.prefs.GetInt("sequenceCompletionCount", 0), 1);
    EXPECT_EQ(w.world.platform.prefs.GetInt("stickercollector_p0:completionCount", 0), 0);
    for (int i = 0; i < 25; ++i) w.world.scene->Tick(0.1f);
    ASSERT_EQ(w.probe->seen.size(), 1u);
    EXPECT_THAT(w.probe->seen[0], IsEmpty());
}

}  // namespace
}  // namespace vexla
