/*
 * Checks how promo codes are added, replaced, saved, restored and reported. AddPromoCode changes
 * the list in memory and, depending on its flags, writes it to the preferences and reports it; the
 * first frame reads the saved text back through ParseSavedCodes. The saved form is kind:code pairs
 * joined by commas, so the parser must cope with whatever text the store holds. The tests run on
 * the analytics fixture, because the event and the user property go out through the analytics
 * manager.
 */
#include "analytics/PromoCodeManager.h"

#include <gtest/gtest.h>

#include <random>

#include "AnalyticsFixture.h"

namespace vexla::testing {
namespace {

// Adds the promo code manager to the analytics fixture's scene. Boot has to run first, since it
// creates the node that the manager is attached to.
class PromoCodeManagerTest : public AnalyticsTest {
protected:
    PromoCodeManager* StartManager(bool ready = true) {
        Boot(ready);
        auto* m = managers->AddComponent<PromoCodeManager>();
        Tick();  // first frame: restores the saved codes
        return m;
    }
};

TEST_F(PromoCodeManagerTest, ANewSchoolCodeReplacesTheOldOne) {
    auto* m = StartManager();
    service->records.clear();
    // The first flag keeps older codes of the same kind when true, the second saves the list, and
    // the third is set where a report is expected.
    m->AddPromoCode("schoolCode", "ABC", false, true, true);
    m->AddPromoCode("schoolCode", "DEF", false, true, true);

    EXPECT_EQ(m->submittedPromoCodes, (std::vector<PromoCodeListing>{{"schoolCode", "DEF"}}));
    EXPECT_EQ(platform.prefs.GetString("submittedPromoCodes", ""), "schoolCode:DEF");
    EXPECT_EQ(service->UserProperty("promo_codes"), "schoolCode:DEF");
    EXPECT_EQ(m->GetMostRecentCode("schoolCode"), "DEF");
    // Replacing removes the old listing but not its history: each submission has already sent an
    // event of its own.
    const auto events = service->Events("submit_promo_code");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(TextParam(*events[0], "promo_code_used"), "schoolCode:ABC");
    EXPECT_EQ(TextParam(*events[1], "promo_code_used"), "schoolCode:DEF");

    // And it survives a restart.
    Shutdown();
    m = StartManager();
    EXPECT_EQ(m->GetMostRecentCode("schoolCode"), "DEF");
}

// The submission event skips the readiness guard, while the user property is dropped until the
// service is ready. Its log line is written either way.
TEST_F(PromoCodeManagerTest, SubmissionEventGoesOutBeforeReadyButThePropertyWaits) {
    auto* m = StartManager(/*ready=*/false);
    LogCapture log;
    m->AddPromoCode("schoolCode", "XYZ", false, true, true);
    EXPECT_EQ(service->EventNames(), std::vector<std::string>{"submit_promo_code"});
    EXPECT_FALSE(service->UserProperty("promo_codes").has_value());
    EXPECT_TRUE(log.Contains("Sending Promo code event: schoolCode:XYZ"));
    EXPECT_TRUE(log.Contains("PromoCodeManager.UpdateAnalytics --> schoolCode:XYZ"));
}

TEST_F(PromoCodeManagerTest, MostRecentCodeOfAnUnknownKindIsEmpty) {
    auto* m = StartManager();
    EXPECT_EQ(m->GetMostRecentCode("schoolCode"), "");
    m->AddPromoCode("promo", "P1", true, false, false);
    m->AddPromoCode("promo", "P2", true, false, false);
    EXPECT_EQ(m->GetMostRecentCode("schoolCode"), "");
    EXPECT_EQ(m->GetMostRecentCode("promo"), "P2");
    // Kinds are compared with case, so Promo does not find promo.
    EXPECT_EQ(m->GetMostRecentCode("Promo"), "");
    EXPECT_EQ(m->GetStringRepresentation(), "promo:P1,promo:P2");
    // The fallback text shows that the key was never written, which an empty fallback could not
    // tell from a saved empty list.
    EXPECT_EQ(platform.prefs.GetString("submittedPromoCodes", "<none>"), "<none>");  // not saved
}

TEST_F(PromoCodeManagerTest, ReplacingKeepsThePlaceOfTheLastListingOfThatKind) {
    auto* m = StartManager();
    m->AddPromoCode("a", "1", true, false, false);
    m->AddPromoCode("b", "2", true, false, false);
    m->AddPromoCode("a", "3", true, false, false);
    m->AddPromoCode("c", "4", true, false, false);
    // The list is a:1, b:2, a:3, c:4 at this point. Only the last listing of kind a is overwritten
    // in place, so a:1 stays and c:4 does not move.
    m->AddPromoCode("a", "5", false, true, false);
    EXPECT_EQ(m->GetStringRepresentation(), "a:1,b:2,a:5,c:4");
    EXPECT_EQ(platform.prefs.GetString("submittedPromoCodes", ""), "a:1,b:2,a:5,c:4");
}

TEST_F(PromoCodeManagerTest, AnalyticsValueListsTheMostRecentCodesFirst) {
    struct Case {
        int codes;
        int max;
        std::string value;
    };
    // Codes are joined newest first with nothing between them. Five codes at a limit of five fit
    // without a suffix; seven give the five newest and then the total, and a limit of zero leaves
    // the suffix alone.
    for (const Case& c : {Case{0, 5, ""}, Case{1, 5, "k:1"}, Case{5, 5, "k:5k:4k:3k:2k:1"},
                          Case{7, 5, "k:7k:6k:5k:4k:3... (7 total)"}, Case{2, 0, "... (2 total)"}}) {
        SCOPED_TRACE(c.value);
        auto* m = StartManager();
        m->maxCodesForAnalytics = c.max;
        for (int i = 1; i <= c.codes; ++i) m->AddPromoCode("k", std::to_string(i), true, false, false);
        LogCapture log;
        m->UpdateAnalytics();
        EXPECT_EQ(service->UserProperty("promo_codes"), c.value);
        EXPECT_TRUE(log.Contains("PromoCodeManager.UpdateAnalytics --> " + c.value));
        // The codes were added without saving, so the next round starts from an empty list.
        Shutdown();
    }
}

TEST_F(PromoCodeManagerTest, RestoreReadsTheStoreOnTheFirstFrameWithoutReportingOrSaving) {
    platform.prefs.SetString("submittedPromoCodes", "schoolCode:ABC,,promo:P1");
    Boot();
    auto* m = managers->AddComponent<PromoCodeManager>();
    // The store is not read when the component is added. Code that runs before the first frame
    // sees no saved codes.
    EXPECT_TRUE(m->submittedPromoCodes.empty());
    service->records.clear();
    LogCapture log;
    Tick();
    EXPECT_TRUE(log.Contains("GOT submittedPromoCodes: schoolCode:ABC,,promo:P1"));
    EXPECT_EQ(m->submittedPromoCodes,
              (std::vector<PromoCodeListing>{{"schoolCode", "ABC"}, {"promo", "P1"}}));
    EXPECT_TRUE(service->Events("submit_promo_code").empty());
    EXPECT_FALSE(service->UserProperty("promo_codes").has_value());
    // Restoring does not write back, so even the doubled comma is still in the store.
    EXPECT_EQ(platform.prefs.GetString("submittedPromoCodes", ""), "schoolCode:ABC,,promo:P1");
}

TEST(PromoCodeRestoreTest, DamagedStoredValuesRestoreWhatCanBeRead) {
    struct Case {
        std::string stored;
        std::vector<PromoCodeListing> listings;
    };
    // Text is split at commas and each part at colons, with empty pieces dropped. A part needs two
    // pieces, and further ones are ignored: a:1:extra:more gives a and 1, while a: has one piece
    // and gives nothing. Explicit lengths keep the zero bytes in the strings.
    const std::vector<Case> cases = {
        {"", {}},
        {",,,", {}},
        {":::", {}},
        {"noColon", {}},
        {"a:", {}},
        {":b", {}},
        {"a:1,,b:2", {{"a", "1"}, {"b", "2"}}},
        {",a:1,", {{"a", "1"}}},
        {"a:1:extra:more", {{"a", "1"}}},
        {"a::1", {{"a", "1"}}},  // empty pieces dropped
        {"a:1,a:2", {{"a", "1"}, {"a", "2"}}},  // restored as duplicates
        {"\xFF:\xFE", {{"\xFF", "\xFE"}}},
        {std::string("x\0y:z", 5), {{std::string("x\0y", 3), "z"}}},
        {" : ", {{" ", " "}}},
    };
    for (const auto& c : cases) EXPECT_EQ(PromoCodeManager::ParseSavedCodes(c.stored), c.listings) << c.stored;
}

TEST(PromoCodeRestoreTest, AnyTextRestoresWithoutThrowing) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 engine(7);
    // Half of the eight characters are separators, which makes empty and surplus pieces frequent.
    // The length is given because the text contains a zero byte.
    const std::string alphabet = std::string("ab:,:,\0\xFF", 8);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(engine() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[engine() % alphabet.size()];
        std::vector<PromoCodeListing> listings;
        ASSERT_NO_THROW(listings = PromoCodeManager::ParseSavedCodes(text));
        for (const auto& l : listings) {
            // Whatever the input, a restored listing has both halves filled and no separator in
            // either, so it can be saved and read again unchanged.
            EXPECT_FALSE(l.identifier.empty());
            EXPECT_FALSE(l.typedCode.empty());
            EXPECT_EQ(l.identifier.find_first_of(",:"), std::string::npos);
            EXPECT_EQ(l.typedCode.find_first_of(",:"), std::string::npos);
        }
    }
    // About a million separators in a row must yield no listings, however many empty pieces they
    // make.
    const std::string huge(1 << 20, ',');
    EXPECT_TRUE(PromoCodeManager::ParseSavedCodes(huge).empty());
}

TEST_F(PromoCodeManagerTest, SavedFormRoundTripsForCodesWithoutSeparators) {
    auto* m = StartManager();
    // Not saved by this call. The next one writes the whole list, so both codes are in the store
    // when it is parsed.
    m->AddPromoCode("schoolCode", "SCH-123", false, false, false);
    m->AddPromoCode("promo", "\xC3\x97x", true, true, false);
    EXPECT_EQ(PromoCodeManager::ParseSavedCodes(platform.prefs.GetString("submittedPromoCodes", "")),
              m->submittedPromoCodes);
}

}  // namespace
}  // namespace vexla::testing
