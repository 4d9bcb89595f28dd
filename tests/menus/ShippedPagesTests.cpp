// The privacy and feedback pages shipped in assets/pages: they carry every attribution
// that assets/LICENSES.md says must be shown, fetch nothing from outside, and the privacy
// policy names the files the game really writes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics/JsonlAnalyticsService.h"

namespace vexla::testing {
namespace {

std::string AssetsDir() {
    const char* assets = std::getenv("VEXLA_ASSETS");
    return assets ? assets : "";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The words of a text with markup and runs of white space each made one space.
std::string Words(const std::string& html) {
    std::string out;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        if (inTag) {
            if (c == '>') inTag = false;
            c = ' ';
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The quoted attributions of LICENSES.md: each "Attribution (to be shown ...)" heading is
// followed by a block of "> " lines.
std::vector<std::string> Attributions(const std::string& licences) {
    std::vector<std::string> out;
    std::istringstream lines(licences);
    std::string line, current;
    bool inBlock = false, afterHeading = false;
    while (std::getline(lines, line)) {
        if (line.rfind("Attribution (to be shown", 0) == 0) {
            afterHeading = true;
            continue;
        }
        if (afterHeading && line.rfind("> ", 0) == 0) {
            inBlock = true;
            current += line.substr(2) + " ";
            continue;
        }
        if (inBlock) {
            out.push_back(Words(current));
            current.clear();
            inBlock = afterHeading = false;
        }
    }
    return out;
}

class ShippedPagesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedPagesTest, CarriesTheCreditsAndFetchesNothingFromOutside) {
    ASSERT_FALSE(AssetsDir().empty()) << "VEXLA_ASSETS is not set";
    const std::string html = ReadFile(AssetsDir() + "/pages/" + GetParam());
    ASSERT_FALSE(html.empty()) << GetParam();
    const std::string words = Words(html);

    const auto attributions = Attributions(ReadFile(AssetsDir() + "/LICENSES.md"));
    ASSERT_GE(attributions.size(), 2u) << "the stickers' and the voice's attributions";
    for (const std::string& a : attributions) EXPECT_NE(words.find(a), std::string::npos) << a;
    for (const char* font : {"Andika", "SIL International", "SIL Open Font License"})
        EXPECT_NE(words.find(font), std::string::npos) << font;

    // Opened from a file on the device: no script, and nothing loaded from elsewhere.
    for (const char* outside : {"<script", "<link", "<img", "<iframe", "<object", "src=", "url(", "@import"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

INSTANTIATE_TEST_SUITE_P(Pages, ShippedPagesTest, ::testing::Values("privacy.html", "feedback.html"));

TEST(ShippedPrivacyPolicy, NamesTheFilesTheGameWrites) {
    const std::string words = Words(ReadFile(AssetsDir() + "/pages/privacy.html"));
    for (const char* file : {JsonlAnalyticsService::kOutboxFileName, "prefs.sqlite3", "device-id", "window-geometry",
                             "vexla-tables.log", "~/.local/share/vexla-tables"})
        EXPECT_NE(words.find(file), std::string::npos) << file;
    EXPECT_NE(words.find("sends nothing anywhere"), std::string::npos);
}

}  // namespace
}  // namespace vexla::testing
