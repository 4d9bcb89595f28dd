/*
 * Turns the JSON text of the scene values into a settings struct, falling back to defaults where
 * the text can't be used. Load fetches the text and hands it to Parse, which checks the root and
 * then handles the two sections independently, so a bad one leaves the other intact. Each test
 * entry passes through ParseTest, which yields either a complete entry or nothing.
 */
#include "analytics/AnalyticsSceneValues.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace vexla {

namespace {

void Problem(const std::string& origin, const std::string& what) {
    LogError("Analytics scene values " + origin + ": " + what);
}

// One A/B test entry; nothing (with an error line) when it is malformed.
std::optional<ABTestSettings> ParseTest(const nlohmann::json& entry, const std::string& origin, size_t index) {
    const std::string where = "abTests[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        Problem(origin, where + " is not an object; skipped");
        return std::nullopt;
    }
    ABTestSettings test;
    auto id = entry.find("testId");
    // The order of these checks matters: get_ref throws on a value that is not a string, so the
    // type test must come first.
    if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
        Problem(origin, where + ".testId must be a non-empty string; skipped");
        return std::nullopt;
    }
    test.testId = id->get<std::string>();
    auto options = entry.find("stringOptions");
    if (options == entry.end() || !options->is_array() || options->empty()) {
        Problem(origin, where + " (" + test.testId + ").stringOptions must be a non-empty list; skipped");
        return std::nullopt;
    }
    // One wrong element rejects the whole test: ["a", 3] yields no entry, and the "a" already
    // collected goes away with the local struct.
    for (const auto& option : *options) {
        if (!option.is_string()) {
            Problem(origin, where + " (" + test.testId + ").stringOptions must hold only strings; skipped");
            return std::nullopt;
        }
        test.stringOptions.push_back(option.get<std::string>());
    }
    // Absent optional keys leave the struct's own initial value in place, while a key of the wrong
    // type rejects the entry. The default is not compared with stringOptions.
    if (auto def = entry.find("defaultOption"); def != entry.end()) {
        if (!def->is_string()) {
            Problem(origin, where + " (" + test.testId + ").defaultOption must be a string; skipped");
            return std::nullopt;
        }
        test.defaultOption = def->get<std::string>();
    }
    if (auto fix = entry.find("shouldFixToDefault"); fix != entry.end()) {
        if (!fix->is_boolean()) {
            Problem(origin, where + " (" + test.testId + ").shouldFixToDefault must be true or false; skipped");
            return std::nullopt;
        }
        test.shouldFixToDefault = fix->get<bool>();
    }
    return test;
}

}  // namespace

AnalyticsSceneValues AnalyticsSceneValues::Parse(const std::string& text, const std::string& origin) {
    AnalyticsSceneValues values;
    // With exceptions off, a syntax error gives a discarded value instead of a throw, so that
    // state is tested before anything is looked up.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Problem(origin, "not valid JSON; using defaults");
        return values;
    }
    if (!root.is_object()) {
        Problem(origin, "the top level must be an object; using defaults");
        return values;
    }
    if (auto tests = root.find("abTests"); tests != root.end()) {
        if (!tests->is_array()) {
            Problem(origin, "abTests must be a list; no A/B tests");
        } else {
            // The index passed on is the position in the file, so error lines stay accurate after
            // skipped entries. The result can be shorter than the list, and its indexes may
            // differ.
            for (size_t i = 0; i < tests->size(); ++i)
                if (auto test = ParseTest((*tests)[i], origin, i)) values.abTests.push_back(std::move(*test));
        }
    }
    if (auto promo = root.find("promoCodes"); promo != root.end()) {
        if (!promo->is_object()) {
            Problem(origin, "promoCodes must be an object; using defaults");
        } else if (auto max = promo->find("maxCodesForAnalytics"); max != promo->end()) {
            // The type test guards the reads after it. Reading as long long lets 5000000000 fail
            // the range check before the narrowing to int; 5.0 fails too, being a floating-point
            // value.
            if (!max->is_number_integer() || max->get<long long>() < 0 || max->get<long long>() > 1000)
                Problem(origin, "promoCodes.maxCodesForAnalytics must be a whole number from 0 to 1000; using 5");
            else
                values.maxCodesForAnalytics = max->get<int>();
        }
    }
    return values;
}

AnalyticsSceneValues AnalyticsSceneValues::Load(IResources& resources, const std::string& resourcePath) {
    // Resolved before loading, so the error line can name the file even when it is missing.
    const std::string origin = resources.PathOf(resourcePath);
    const auto text = resources.LoadText(resourcePath);
    if (!text) {
        Problem(origin, "file missing or unreadable; using defaults");
        return {};
    }
    return Parse(*text, origin);
}

}  // namespace vexla
