// The shipped sticker packs: assets/stickers/collection.json and the pictures it names.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stickers/StickerCollectionManager.h"
#include "stickers/StickerTestSupport.h"

namespace vexla {
namespace {

using ::testing::IsEmpty;

// An unset variable gives an empty string, because building a std::string from a null pointer is
// undefined; SetUp turns the empty result into a fatal failure.
std::string AssetsDir() {
    const char* dir = std::getenv("VEXLA_ASSETS");
    return dir ? dir : "";
}

// Width and height from a PNG file's IHDR chunk; false if the file is not a PNG.
bool ReadPngSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    // These 24 bytes are the shortest prefix that reaches both sizes: signature at 0 to 7, chunk
    // length at 8 to 11, chunk type at 12 to 15, width at 16 to 19 and height at 20 to 23.
    unsigned char header[24];
    // A file that cannot be opened fails here just as one shorter than 24 bytes does, and the
    // caller's width and height stay untouched.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header)) return false;
    if (std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR") return false;
    // PNG stores numbers with the highest byte first, so the bytes 00 00 01 00 give 1 << 8 = 256.
    // Each byte is widened to uint32_t before the shift, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               uint32_t(header[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

class ShippedStickerCollection : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
        // empty assets path.
        ASSERT_FALSE(AssetsDir().empty()) << "VEXLA_ASSETS must name the assets folder";
        world.platform.resources.fallbackDirectory = AssetsDir();
    }
    // The log is set up before the restart so that an error reported while the shipped data loads
    // fails the test. The returned manager belongs to the world and lasts until its next restart.
    StickerCollectionManager& Start() {
        testing::LogLines log;
        auto& m = world.Restart();
        EXPECT_THAT(log.errors, IsEmpty());
        return m;
    }
    testing::StickerWorld world;
};

TEST_F(ShippedStickerCollection, LoadsWithoutProblemsAndHoldsAtLeastEightFullPacks) {
    auto& m = Start();
    const auto& c = m.collection;
    EXPECT_GE(c.pictureBundles.size(), 8u);
    EXPECT_GE(c.automaticallyUnlockedBundles.size(), 1u);
    // A pack left out of the unlock order, or listed in it twice, shows up as a difference between
    // the two counts.
    EXPECT_EQ(m.orderedPackIds.size(), c.pictureBundles.size());

    std::set<std::string> titles;
    for (const auto& [packId, bundle] : c.pictureBundles) {
        EXPECT_EQ(bundle.stickers.size(), 12u) << packId;
        EXPECT_FALSE(bundle.title.empty()) << packId;
        // The limit counts bytes, so a character outside ASCII uses up more than one of the
        // sixteen.
        EXPECT_LE(bundle.title.size(), 16u) << packId << " title too long for a tile: " << bundle.title;
        titles.insert(bundle.title);
        for (const auto& [stickerId, listing] : bundle.stickers) {
            // Short words a young reader can read: one or two words of letters, none longer
            // than eleven.
            EXPECT_FALSE(listing.name.empty()) << stickerId;
            EXPECT_EQ(listing.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz "),
                      std::string::npos)
                << listing.name;
            // The second search starts just behind the first space: "Red Fox" has its space at 3
            // and none from 4 on, while "Big Red Fox" has another at 7 and fails. Without a space
            // the search starts at npos and finds nothing, so a single word passes.
            const size_t space = listing.name.find(' ');
            EXPECT_EQ(listing.name.find(' ', space == std::string::npos ? space : space + 1), std::string::npos)
                << listing.name;
            // With no space the count is npos and the whole name is the first word. A name that
            // begins with a space gives an empty first word and fails below.
            const std::string firstWord = listing.name.substr(0, space);
            const std::string secondWord = space == std::string::npos ? "" : listing.name.substr(space + 1);
            EXPECT_TRUE(!firstWord.empty() && firstWord.size() <= 11 && secondWord.size() <= 11) << listing.name;
        }
    }
    EXPECT_EQ(titles.size(), c.pictureBundles.size()) << "two packs share a title";
}

TEST_F(ShippedStickerCollection, EveryPictureItNamesExistsAsA256PixelPng) {
    auto& m = Start();
    std::vector<std::string> pictures;
    for (const auto& [packId, bundle] : m.collection.pictureBundles) {
        // Tile pictures go into the same list as the stickers, so the uniqueness check also
        // catches a tile that reuses a sticker's picture.
        pictures.push_back(bundle.buttonImage);
        for (const auto& [stickerId, listing] : bundle.stickers) pictures.push_back(listing.image);
    }
    // The gallery finds a sticker by its picture: no two may share one.
    EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), pictures.size());
    for (const auto& picture : pictures) {
        // The sprite is loaded from the path without extension; the file is that path + ".png".
        EXPECT_EQ(SpritePathOf(picture) + ".png", picture);
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(ReadPngSize(AssetsDir() + "/" + picture, width, height)) << picture << " is missing or not a PNG";
        EXPECT_EQ(width, 256u) << picture;
        EXPECT_EQ(height, 256u) << picture;
    }
}

// The progression promised to the child, checked by playing quizzes with the real numbers
// (an award size of kDefaultStickersToAwardOnComplete).
TEST_F(ShippedStickerCollection, ThirdPackUnlocksAfterTwoQuizzesAndTheFirstPackCompletesAfterSix) {
    auto& m = Start();
    // The order is copied, so the positions used below stay fixed while awards change the manager.
    const auto order = m.orderedPackIds;
    ASSERT_GE(order.size(), 3u);
    const std::string first = order[0];
    EXPECT_TRUE(m.PackIsUnlocked(order[1]));
    EXPECT_FALSE(m.PackIsUnlocked(order[2]));

    std::vector<int> ownedAfter;
    // Quizzes 7 and 8 run after the pack is complete: they need not bring a new sticker, but must
    // still award three, all repeats by then.
    for (int quiz = 1; quiz <= 8; ++quiz) {
        const int before = m.GetUniqueOwnedStickerCountInPack(first);
        m.AwardStickers(first);
        const int after = m.GetUniqueOwnedStickerCountInPack(first);
        if (quiz <= 6) {
            EXPECT_GT(after, before) << "no new sticker in quiz " << quiz;
        }
        EXPECT_EQ(m.lastAwardedStickers.size(), 3u) << "quiz " << quiz;
        ownedAfter.push_back(after);
        if (quiz == 1) {
            EXPECT_FALSE(m.PackIsUnlocked(order[2]));
        }
        if (quiz == 2) {
            EXPECT_TRUE(m.PackIsUnlocked(order[2]));
        }
    }
    // Index 4 holds the count after quiz 5 and index 5 that after quiz 6, so the pack must be
    // completed by exactly the sixth quiz.
    EXPECT_LT(ownedAfter[4], 12);
    EXPECT_EQ(ownedAfter[5], 12);
}

// A child who plays the first unfinished unlocked pack each time unlocks a new pack at
// least every four quizzes until every pack is open.
TEST_F(ShippedStickerCollection, ANewPackUnlocksEveryFewQuizzes) {
    auto& m = Start();
    auto unlockedCount = [&] {
        int n = 0;
        for (auto& id : m.orderedPackIds) n += m.PackIsUnlocked(id) ? 1 : 0;
        return n;
    };
    int lastUnlockQuiz = 0, quiz = 0;
    int unlocked = unlockedCount();
    // The cap of 200 ends the loop if awards stop unlocking packs; the final comparison then fails
    // instead of the test hanging.
    while (unlocked < static_cast<int>(m.orderedPackIds.size()) && quiz < 200) {
        // Stays empty if each unlocked pack is already complete. The search follows the unlock
        // order and stops at the first match, so the earliest unfinished pack is the one played.
        std::string pack;
        for (auto& id : m.orderedPackIds)
            if (m.PackIsUnlocked(id) && m.GetUniqueOwnedStickerCountInPack(id) < m.GetTotalStickersInPack(id)) {
                pack = id;
                break;
            }
        ASSERT_FALSE(pack.empty()) << "every unlocked pack is complete but packs are still locked";
        m.AwardStickers(pack);
        ++quiz;
        // Only a rise in the count moves the marker. With an unlock at quiz 2, the next one passes
        // at quiz 6 (a gap of 4) and fails at quiz 7. Two packs opened by one award count as one
        // step.
        if (const int now = unlockedCount(); now > unlocked) {
            EXPECT_LE(quiz - lastUnlockQuiz, 4) << "no new pack between quiz " << lastUnlockQuiz << " and " << quiz;
            lastUnlockQuiz = quiz;
            unlocked = now;
        }
    }
    EXPECT_EQ(unlocked, static_cast<int>(m.orderedPackIds.size()));
}

}  // namespace
}  // namespace vexla
