/*
 * Checks how StickerCollectionSource::Parse turns JSON text into a sticker collection, and which
 * problems it adds to the caller's list on the way. One test feeds it a complete source. The
 * table-driven tests start from a generated source, break one thing in it, and compare both the
 * reported text and what survives. The remaining tests cover text that cannot be read at all,
 * bytes that are not UTF-8, repeated keys, unusable stickers and numbers out of range. Bad data is
 * expected to come back as problem lines beside whatever could still be read. The last test covers
 * SpritePathOf on its own.
 */
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stickers/StickerCollectionSource.h"
#include "stickers/StickerTestSupport.h"

namespace vexla {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Puts each problem on its own line, so one HasSubstr can search the whole list without knowing
// which entry holds the text. The newline keeps an expected phrase from matching across the end of
// one problem and the start of the next. An empty list gives an empty string.
std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string all;
    for (auto& p : problems) all += p + "\n";
    return all;
}

TEST(StickerCollectionSource, ReadsEveryFieldAndKeepsTheFileOrder) {
    // Keys deliberately out of alphabetical order: the file's order must survive.
    const std::string text = R"({
      "awardedStickerCount": 7,
      "stickersEarnedPerTurn": { "2": 1, "0": 4, "1": 2 },
      "maxGalleryTime": 30.5,
      "galleryCountdownTime": 10,
      "stickerRevealMaxTime": 20.25,
      "stickerCountsForUnlock": [5, 15, 30],
      "automaticallyUnlockedBundles": ["zoo", "moon"],
      "pictureBundles": {
        "zoo":   { "title": "Zoo", "buttonImage": "stickers/previews/zoo.png",
                   "stickers": { "zebra": { "name": "Zebra", "image": "stickers/zoo/zebra.png" },
                                 "ant":   { "name": "Ant",   "image": "stickers/zoo/ant.png" },
                                 "moth":  { "name": "Moth",  "image": "stickers/zoo/moth.png" } } },
        "apple": { "title": "Fruit", "buttonImage": "stickers/previews/apple.png",
                   "stickers": { "pear": { "name": "Pear", "image": "stickers/apple/pear.png" } } },
        "moon":  { "title": "Space", "buttonImage": "stickers/previews/moon.png",
                   "stickers": { "star": { "name": "Star", "image": "stickers/moon/star.png" } } }
      }
    })";
    std::vector<std::string> problems;
    const auto source = StickerCollectionSource::Parse(text, problems);

    // A complete source must report nothing at all; the joined list is printed only when this
    // fails.
    EXPECT_THAT(problems, IsEmpty()) << JoinProblems(problems);
    EXPECT_EQ(source.awardedStickerCount, 7);
    // Sorted keys would come back as 0, 1, 2, so this order shows that the file's order was kept.
    EXPECT_THAT(source.stickersEarnedPerTurn.Keys(), ElementsAre("2", "0", "1"));
    EXPECT_EQ(*source.stickersEarnedPerTurn.Find("0"), 4);
    EXPECT_FLOAT_EQ(source.maxGalleryTime, 30.5f);
    // The source writes this one as the integer 10, so a whole number must be accepted where a
    // float is stored.
    EXPECT_FLOAT_EQ(source.galleryCountdownTime, 10.0f);
    EXPECT_FLOAT_EQ(source.stickerRevealMaxTime, 20.25f);
    EXPECT_THAT(source.stickerCountsForUnlock, ElementsAre(5, 15, 30));
    EXPECT_THAT(source.automaticallyUnlockedBundles, ElementsAre("zoo", "moon"));
    EXPECT_THAT(source.pictureBundles.Keys(), ElementsAre("zoo", "apple", "moon"));

    const PictureBundleSource* zoo = source.pictureBundles.Find("zoo");
    // An ASSERT, because the lines below dereference the pointer and Find gives null for an id it
    // does not hold.
    ASSERT_NE(zoo, nullptr);
    EXPECT_EQ(zoo->title, "Zoo");
    EXPECT_EQ(zoo->buttonImage, "stickers/previews/zoo.png");
    EXPECT_THAT(zoo->stickers.Keys(), ElementsAre("zebra", "ant", "moth"));
    EXPECT_EQ(zoo->stickers.Find("ant")->name, "Ant");
    EXPECT_EQ(zoo->stickers.Find("ant")->image, "stickers/zoo/ant.png");
}

// One row of the table below. The source that breakIt receives has the packs p0, p1 and p2, with
// p0 unlocked automatically, so a row whose damage costs nothing expects 3 and 1. breakIt is a
// plain function pointer, so only lambdas without captures fit.
struct BadSourceCase {
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* label;
    // Changes a sound source (from MakeSource) into the broken one.
    void (*breakIt)(nlohmann::ordered_json&);
    const char* problem;     // expected in one of the problems
    // Bad fields inside a pack, such as a numeric title or missing stickers, are reported but
    // leave the pack in place, so the count stays 3. It falls to 2 when p2 is not an object at
    // all.
    int packsKept;           // packs still usable afterwards
    // Ids left in the automatic list. For p0, p1, p0 the repeat is dropped and 2 remain; with no
    // packs left, p0 goes as well and the count is 0.
    int automaticKept;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadSourceCase& c, std::ostream* os) { *os << c.label; }

class StickerCollectionSourceBadData : public ::testing::TestWithParam<BadSourceCase> {};

TEST_P(StickerCollectionSourceBadData, ReportsTheProblemAndKeepsWhatIsUsable) {
    const auto& c = GetParam();
    // Inside vexla, testing means vexla::testing with its source builders; GoogleTest's own names
    // therefore need the leading colons.
    testing::SourceSpec setup;
    setup.packs = testing::Packs(3, 4);
    setup.automatic = {"p0"};
    auto json = testing::MakeSource(setup);
    // The damage is done to the JSON tree and written out afterwards, so the text is still
    // well-formed and Parse gets past the syntax to the faulty value.
    c.breakIt(json);

    std::vector<std::string> problems;
    const auto source = StickerCollectionSource::Parse(json.dump(), problems);
    // Looks for the expected problem only; a row may cause further ones without failing.
    EXPECT_THAT(JoinProblems(problems), HasSubstr(c.problem));
    EXPECT_EQ(static_cast<int>(source.pictureBundles.size()), c.packsKept);
    EXPECT_EQ(static_cast<int>(source.automaticallyUnlockedBundles.size()), c.automaticKept);
    // Whatever was dropped, an id that stays in the automatic list must name a pack that was kept,
    // so that it can be looked up.
    for (auto& id : source.automaticallyUnlockedBundles) EXPECT_TRUE(source.pictureBundles.Contains(id)) << id;
}

using J = nlohmann::ordered_json;
// The rows that add a pack under an unacceptable id start from four packs, so their 3 means that
// the added one was refused. The function at the end names each test after its row's label.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickerCollectionSourceBadData,
    ::testing::Values(
        BadSourceCase{"OneThreshold", [](J& j) { j["stickerCountsForUnlock"] = {5}; },
                      "\"stickerCountsForUnlock\" needs at least two entries, found 1", 3, 1},
        BadSourceCase{"NoThresholdKey", [](J& j) { j.erase("stickerCountsForUnlock"); },
                      "\"stickerCountsForUnlock\" is missing", 3, 1},
        BadSourceCase{"ThresholdNotNumber", [](J& j) { j["stickerCountsForUnlock"] = {5, "ten", 20}; },
                      "\"stickerCountsForUnlock\" entry 1 is not an integer", 3, 1},
        BadSourceCase{"AutomaticPackUnknown", [](J& j) { j["automaticallyUnlockedBundles"] = {"ghost", "p0"}; },
                      "automatically unlocked pack \"ghost\" is not in \"pictureBundles\"", 3, 1},
        BadSourceCase{"AutomaticPackTwice", [](J& j) { j["automaticallyUnlockedBundles"] = {"p0", "p1", "p0"}; },
                      "\"p0\" is listed twice", 3, 2},
        BadSourceCase{"AutomaticNotArray", [](J& j) { j["automaticallyUnlockedBundles"] = "p0"; },
                      "\"automaticallyUnlockedBundles\" is not an array", 3, 0},
        BadSourceCase{"PackIdWithUnderscore",
                      [](J& j) { j["pictureBundles"]["big_cats"] = j["pictureBundles"]["p1"]; },
                      "pack id \"big_cats\" is empty or holds", 3, 1},
        BadSourceCase{"PackIdWithComma", [](J& j) { j["pictureBundles"]["a,b"] = j["pictureBundles"]["p1"]; },
                      "pack id \"a,b\"", 3, 1},
        BadSourceCase{"PackNotObject", [](J& j) { j["pictureBundles"]["p2"] = 12; },
                      "pack \"p2\" is not an object", 2, 1},
        BadSourceCase{"BundlesNotObject", [](J& j) { j["pictureBundles"] = J::array(); },
                      "\"pictureBundles\" is not an object", 0, 0},
        BadSourceCase{"NoBundles", [](J& j) { j.erase("pictureBundles"); }, "\"pictureBundles\" is missing", 0, 0},
        BadSourceCase{"TitleNotString", [](J& j) { j["pictureBundles"]["p1"]["title"] = 3; },
                      "pack \"p1\": \"title\" is not a string", 3, 1},
        BadSourceCase{"PreviewOutsideAssets",
                      [](J& j) { j["pictureBundles"]["p1"]["buttonImage"] = "../../secret.png"; },
                      "pack \"p1\": \"buttonImage\" is not a relative resource path", 3, 1},
        BadSourceCase{"StickersMissing", [](J& j) { j["pictureBundles"]["p1"].erase("stickers"); },
                      "pack \"p1\": \"stickers\" is missing", 3, 1},
        BadSourceCase{"EarnedPerTurnNotNumber", [](J& j) { j["stickersEarnedPerTurn"]["1"] = "two"; },
                      "\"stickersEarnedPerTurn\" entry \"1\" is not an integer", 3, 1},
        BadSourceCase{"UnusedKeyMistyped", [](J& j) { j["awardedStickerCount"] = 2.5; },
                      "\"awardedStickerCount\" is not an integer", 3, 1},
        BadSourceCase{"UnusedKeyMissing", [](J& j) { j.erase("maxGalleryTime"); }, "\"maxGalleryTime\" is missing", 3,
                      1}),
    [](const auto& info) { return std::string(info.param.label); });

// Parse must return normally here, with a problem and empty collections. The third row has its
// stray bytes outside any string, where they spoil the syntax of the whole text; inside a string
// they cost only what holds them, as a later test shows.
TEST(StickerCollectionSource, TextThatIsNotASourceGivesNoPacks) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "it is not valid JSON"},
        {"{\"pictureBundles\": {", "it is not valid JSON"},
        {"\xff\xfe{}", "it is not valid JSON"},
        {"[1, 2, 3]", "its top level is not a JSON object"},
        {"\"stickers\"", "its top level is not a JSON object"},
    };
    for (auto& c : cases) {
        std::vector<std::string> problems;
        const auto source = StickerCollectionSource::Parse(c.text, problems);
        EXPECT_THAT(JoinProblems(problems), HasSubstr(c.problem)) << c.text;
        EXPECT_TRUE(source.pictureBundles.empty());
        EXPECT_TRUE(source.stickerCountsForUnlock.empty());
    }
}

// Replaces the first occurrence only. The text is taken by value, so the caller's copy can serve
// several cases. If the pattern is missing, the test fails and the text comes back unchanged,
// which shows up a pattern that no longer matches the generated source. EXPECT is used because
// ASSERT does not compile in a function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // std::string::replace throws when given npos as its position.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One byte that is not UTF-8 used to make the whole file unreadable: no pack at all, and no
// quiz. Now only what holds it is left out, with a line saying what.
TEST(StickerCollectionSource, ABadByteLeavesOutOnlyWhatHoldsIt) {
    testing::SourceSpec setup;
    setup.packs = testing::Packs(3, 2);
    setup.automatic = {"p0"};
    // The bad bytes are put into the finished text because dump() throws on strings that are not
    // UTF-8. It also writes no spaces between tokens, which the search patterns below rely on.
    const std::string sound = testing::MakeSource(setup).dump();
    // The title's literal is split after \xe0 because a hex escape takes in every hex digit that
    // follows, and c and e are hex digits. The sticker pattern includes the picture's folder so
    // that it hits p2's sticker and not one in another pack.
    const struct {
        const char* label;
        std::string text;
        const char* problem;
        std::vector<std::string> packs;
        // Compared only if p2 survives, so the 0 in the last case is never checked. Losing one
        // sticker takes p2 from 2 to 1.
        size_t p2Stickers;
    } cases[] = {
        {"title", Replaced(sound, "\"Title p1\"", "\"Sp\xe0" "ce\""),
         "pack \"p1\": \"title\" \"Sp?ce\" holds bytes that are not UTF-8; the pack is left out", {"p0", "p2"}, 2},
        {"pack id", Replaced(sound, "\"p1\":{", "\"p\xc0\x80\":{"),
         "pack id \"p??\" holds bytes that are not UTF-8; the pack is left out", {"p0", "p2"}, 2},
        {"sticker name", Replaced(sound, "\"Name 1\",\"image\":\"stickers/p2/", "\"N\xed\xa0\x80\",\"image\":\"stickers/p2/"),
         "has a name or picture with bytes that are not UTF-8; it is left out", {"p0", "p1", "p2"}, 1},
        {"picture", Replaced(sound, "stickers/previews/p2.png", "stickers/previews/p2\xff.png"),
         "pack \"p2\": \"buttonImage\" holds bytes that are not UTF-8; the pack is left out", {"p0", "p1"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> problems;
        const auto source = StickerCollectionSource::Parse(c.text, problems);
        EXPECT_THAT(JoinProblems(problems), HasSubstr(c.problem));
        EXPECT_THAT(JoinProblems(problems), HasSubstr("bytes are not UTF-8; what holds them is left out"));
        // Compares ids and order together, so the packs around the lost one must keep their
        // places.
        EXPECT_EQ(source.pictureBundles.Keys(), c.packs);
        if (const auto* p2 = source.pictureBundles.Find("p2")) {
            EXPECT_EQ(p2->stickers.size(), c.p2Stickers);
        }
        EXPECT_THAT(source.automaticallyUnlockedBundles, ElementsAre("p0"));
        EXPECT_EQ(source.stickerCountsForUnlock.size(), 2u) << "the rest of the file is read";
    }
}

// A key given twice in one object: the later value is used, and a line names it and where.
TEST(StickerCollectionSource, AnIdGivenTwiceIsNamed) {
    // Written out as text because setting a key again on a JSON object replaces its value, so a
    // repeated key could not be built that way.
    const std::string text = R"({
      "awardedStickerCount": 3, "stickersEarnedPerTurn": {}, "maxGalleryTime": 1, "galleryCountdownTime": 1,
      "stickerRevealMaxTime": 1, "stickerCountsForUnlock": [5, 15], "automaticallyUnlockedBundles": ["zoo"],
      "pictureBundles": {
        "zoo": { "title": "Zoo", "buttonImage": "z.png",
                 "stickers": { "ant": { "name": "Ant", "image": "a.png" }, "ant": { "name": "Ant 2", "image": "b.png" } } },
        "sea": { "title": "Sea", "buttonImage": "s.png", "stickers": { "eel": { "name": "Eel", "image": "e.png" } } },
        "zoo": { "title": "Zoo again", "buttonImage": "z.png",
                 "stickers": { "bee": { "name": "Bee", "image": "c.png" } } }
      }
    })";
    std::vector<std::string> problems;
    const auto source = StickerCollectionSource::Parse(text, problems);
    const std::string all = JoinProblems(problems);
    // The repeated ant sits in the first zoo, which the second zoo then replaces; it is reported
    // all the same, with the path of keys leading to it.
    EXPECT_THAT(all, HasSubstr("\"pictureBundles\": \"zoo\": \"stickers\": \"ant\" is given twice; the later one is used"));
    EXPECT_THAT(all, HasSubstr("\"pictureBundles\": \"zoo\" is given twice; the later one is used"));
    EXPECT_EQ(problems.size(), 2u) << all;
    // The repeated id keeps its first place, ahead of sea, although its value comes from the later
    // entry.
    EXPECT_THAT(source.pictureBundles.Keys(), ElementsAre("zoo", "sea"));
    EXPECT_EQ(source.pictureBundles.Find("zoo")->title, "Zoo again");
}

TEST(StickerCollectionSource, LeavesOutStickersWithoutAUsablePicture) {
    testing::SourceSpec setup;
    setup.packs = testing::Packs(1, 6);
    auto json = testing::MakeSource(setup);
    // A reference, so the changes below reach the source itself.
    auto& stickers = json["pictureBundles"]["p0"]["stickers"];
    stickers["s1"].erase("image");
    stickers["s2"]["image"] = "/etc/passwd";
    // Begins like a proper relative path but climbs out of the folder, so looking only at the
    // start of the path would let it through.
    stickers["s3"]["image"] = "stickers/../../../home/x.png";
    stickers["s4"] = "not a record";
    stickers["s5"].erase("name");  // kept, with an empty caption

    std::vector<std::string> problems;
    const auto source = StickerCollectionSource::Parse(json.dump(), problems);
    const auto* pack = source.pictureBundles.Find("p0");
    ASSERT_NE(pack, nullptr);
    EXPECT_THAT(pack->stickers.Keys(), ElementsAre("s0", "s5"));
    EXPECT_EQ(pack->stickers.Find("s5")->name, "");
    const std::string all = JoinProblems(problems);
    // s5 is in the list too: a sticker that is kept still has its missing name reported.
    for (const char* id : {"\"s1\"", "\"s2\"", "\"s3\"", "\"s4\"", "\"s5\""}) EXPECT_THAT(all, HasSubstr(id));
}

TEST(StickerCollectionSource, ClampsOutOfRangeNumbersAndNegativeAwards) {
    testing::SourceSpec setup;
    setup.packs = testing::Packs(1, 2);
    auto json = testing::MakeSource(setup);
    // The second value is too large for an int, and a plain narrowing would typically leave
    // 1215752191, which looks like a real threshold. The third is the largest unsigned 64-bit
    // value, which would turn into -1 if read as signed.
    json["stickerCountsForUnlock"] = J::parse("[-5, 99999999999, 18446744073709551615]");
    json["stickersEarnedPerTurn"]["0"] = -3;

    std::vector<std::string> problems;
    const auto source = StickerCollectionSource::Parse(json.dump(), problems);
    // Only the range of int is enforced here, so -5 stays as it is; a negative award, in contrast,
    // becomes 0 and is reported.
    EXPECT_THAT(source.stickerCountsForUnlock, ElementsAre(-5, INT_MAX, INT_MAX));
    EXPECT_EQ(*source.stickersEarnedPerTurn.Find("0"), 0);
    EXPECT_THAT(JoinProblems(problems), HasSubstr("\"stickersEarnedPerTurn\" entry \"0\" is negative"));
}

TEST(StickerCollectionSource, SpritePathIsThePartBeforeTheFirstDot) {
    EXPECT_EQ(SpritePathOf("stickers/ocean/whale.png"), "stickers/ocean/whale");
    EXPECT_EQ(SpritePathOf("stickers/ocean/whale"), "stickers/ocean/whale");
    // Cutting at the last dot would give stickers/a.b instead. Pictures whose paths differ only
    // after the first dot therefore share one sprite path.
    EXPECT_EQ(SpritePathOf("stickers/a.b.png"), "stickers/a");
    EXPECT_EQ(SpritePathOf(""), "");
}

}  // namespace
}  // namespace vexla
