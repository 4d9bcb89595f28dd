/*
 * Turns JSON text into a set of values that is read by key with checks on kind and range. Load
 * fetches the text, Parse builds the document, and the getters look members up through Find before
 * converting them. Nested sets point into the same document and share one error counter with the
 * set they came from, so a problem deep in the file also counts at the top. Problems are logged
 * and counted instead of thrown.
 */
#include "core/SceneValues.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/EventArg.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace vexla {

using nlohmann::json;

namespace {

// A short text form of a value for error lines.
std::string Shown(const json& v) {
    std::string text = v.dump();
    // Cutting at 57 leaves room for the three dots, so the result is never longer than 60 bytes.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// Accepts 3 and 3.0 but refuses 3.5 and the text "3". out is written only on success.
bool AsInteger(const json& v, long long& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            // The library stores non-negative integers as unsigned. One above LLONG_MAX can't be
            // held in out, so it is refused before the cast.
            const auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(LLONG_MAX)) return false;
            out = static_cast<long long>(u);
        } else {
            out = v.get<long long>();
        }
        return true;
    }
    // 3.0 is an integer written as a real number.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The limit lies just under 2^53, up to which a double holds every integer exactly; it
        // also keeps the cast within range. 1e16 is therefore refused although it is whole.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9e15) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return false;
}

// The text follows directly on "an integer", so it starts with a space. A limit left at its
// default is not mentioned: a minimum of 1 alone gives " of at least 1".
std::string IntRange(const SceneValues::IntRule& r) {
    if (r.min == INT_MIN && r.max == INT_MAX) return "";
    if (r.max == INT_MAX) return " of at least " + std::to_string(r.min);
    if (r.min == INT_MIN) return " of at most " + std::to_string(r.max);
    return " from " + std::to_string(r.min) + " to " + std::to_string(r.max);
}

std::string FloatRange(const SceneValues::FloatRule& r) {
    // The rule's default limits of -1e30 and 1e30 count as no limit in the message, though
    // FloatFits still applies them.
    const bool noMin = r.min <= -1e30, noMax = r.max >= 1e30;
    if (noMin && noMax) return "";
    if (noMax) return " of at least " + FloatToText(r.min);
    if (noMin) return " of at most " + FloatToText(r.max);
    return " from " + FloatToText(r.min) + " to " + FloatToText(r.max);
}

// Rule limits are long long and may be wider than int, so the int bounds are tested as well before
// narrowing. With a maximum of 4000000000, the value 3000000000 still fails.
bool IntFits(const json& v, const SceneValues::IntRule& r, int& out) {
    long long n = 0;
    if (!AsInteger(v, n) || n < r.min || n > r.max || n < INT_MIN || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

bool FloatFits(const json& v, const SceneValues::FloatRule& r, float& out) {
    if (!v.is_number()) return false;
    // Limits are compared in double, before the value is rounded to float.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < r.min || d > r.max) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

// The counter is created here and so exists even for an empty set. Copies of a set share it.
SceneValues::SceneValues(std::string origin_) : origin(std::move(origin_)), errors(std::make_shared<int>(0)) {}

SceneValues SceneValues::Load(const std::string& resourcePath) {
    // Tested before Platform::Current() is used, so loading without a platform ends in a logged
    // error and an empty set.
    if (!Platform::HasCurrent()) {
        SceneValues empty(resourcePath);
        empty.ReportFileError("cannot be read: no platform to read resources from");
        return empty;
    }
    return Load(Platform::Current().Resources(), resourcePath);
}

SceneValues SceneValues::Load(IResources& resources, const std::string& resourcePath) {
    std::optional<std::string> text = resources.LoadText(resourcePath);
    if (!text) {
        SceneValues empty(resourcePath);
        empty.ReportFileError("is missing or cannot be read (looked for " + resources.PathOf(resourcePath) + ")");
        return empty;
    }
    return Parse(*text, resourcePath);
}

SceneValues SceneValues::Parse(std::string_view text, const std::string& origin) {
    SceneValues values(origin);
    // With exceptions off, bad text gives a discarded value, which carries no reason for the
    // failure.
    auto document = std::make_shared<json>(json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false));
    if (document->is_discarded()) {
        // Parse again with exceptions only to learn where and why it failed.
        std::string reason = "not valid JSON";
        try {
            const json strict = json::parse(text.begin(), text.end());
            (void)strict;
        } catch (const json::exception& e) {
            std::string what = e.what();
            // Drop the library's "[json.exception.parse_error.101] " tag.
            if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
                what = what.substr(close + 2);
            reason += ": " + what;
        }
        values.ReportFileError(reason);
        return values;
    }
    // Valid JSON such as [1, 2] or 3 is refused too, because the getters find values by member
    // name.
    if (!document->is_object()) {
        values.ReportFileError("must hold one JSON object ({ ... }), found " + std::string(document->type_name()));
        return values;
    }
    values.document = document;
    // object is a raw pointer into document, so the two must be set and copied together. The early
    // returns above leave it null, which is what makes a set empty.
    values.object = document.get();
    return values;
}

// nestedObject must lie inside this set's document. Sharing document keeps the child usable after
// its parent is gone, and sharing errors replaces the fresh counter the constructor made.
SceneValues SceneValues::Nested(std::string nestedPath, const json* nestedObject) const {
    SceneValues child(origin);
    child.path = std::move(nestedPath);
    child.document = document;
    child.object = nestedObject;
    child.errors = errors;
    return child;
}

int SceneValues::ErrorCount() const { return *errors; }

// For origin "scene/quiz.json", path "levels[1]" and key "gap" this gives "Scene values file
// scene/quiz.json: levels[1].gap".
std::string SceneValues::Where(std::string_view key) const {
    std::string where = "Scene values file " + origin + ": ";
    if (!path.empty()) where += path + ".";
    where += key;
    return where;
}

void SceneValues::ReportFileError(std::string_view problem) const {
    // The count sits behind a pointer, so const getters can raise it.
    ++*errors;
    LogError("Scene values file " + origin + " " + std::string(problem) + "; using the built-in defaults");
}

void SceneValues::ReportError(std::string_view key, std::string_view problem) const {
    ++*errors;
    LogError(Where(key) + ": " + std::string(problem));
}

// The result belongs to the document and is valid only while some set still shares it. A member
// written as null counts as present, so a typed getter reports it as the wrong kind instead of
// treating it as absent.
const json* SceneValues::Find(std::string_view key) const {
    if (!object) return nullptr;
    auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
}

bool SceneValues::Has(std::string_view key) const { return Find(key) != nullptr; }

// The default is returned as given, without a check against the rule, so it may lie outside the
// limits.
int SceneValues::GetInt(std::string_view key, int defaultValue, IntRule rule) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    int out = 0;
    if (IntFits(*v, rule, out)) return out;
    ReportError(key, "expected an integer" + IntRange(rule) + ", found " + Shown(*v) + "; keeping " +
                         std::to_string(defaultValue));
    return defaultValue;
}

float SceneValues::GetFloat(std::string_view key, float defaultValue, FloatRule rule) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    float out = 0;
    if (FloatFits(*v, rule, out)) return out;
    ReportError(key, "expected a number" + FloatRange(rule) + ", found " + Shown(*v) + "; keeping " +
                         FloatToText(defaultValue));
    return defaultValue;
}

bool SceneValues::GetBool(std::string_view key, bool defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    ReportError(key, "expected true or false, found " + Shown(*v));
    return defaultValue;
}

std::string SceneValues::GetString(std::string_view key, std::string defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    ReportError(key, "expected a text, found " + Shown(*v));
    return defaultValue;
}

std::vector<int> SceneValues::GetIntList(std::string_view key, std::vector<int> defaultValue, IntRule rule) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    // Built ahead of the checks because the whole-list error and the single-item error both use
    // it.
    const std::string expected =
        std::string("expected a ") + (rule.allowEmpty ? "" : "non-empty ") + "list of integers" + IntRange(rule);
    if (!v->is_array() || (!rule.allowEmpty && v->empty())) {
        ReportError(key, expected + ", found " + Shown(*v));
        return defaultValue;
    }
    std::vector<int> out;
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        int n = 0;
        if (!IntFits((*v)[i], rule, n)) {
            ReportError(key, expected + ", found " + Shown((*v)[i]) + " at position " + std::to_string(i));
            // Items gathered so far are dropped: [1, 2, "x"] gives the default and an error at
            // position 2, counted from 0.
            return defaultValue;
        }
        out.push_back(n);
    }
    return out;
}

std::vector<float> SceneValues::GetFloatList(std::string_view key, std::vector<float> defaultValue,
                                             FloatRule rule) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    const std::string expected =
        std::string("expected a ") + (rule.allowEmpty ? "" : "non-empty ") + "list of numbers" + FloatRange(rule);
    if (!v->is_array() || (!rule.allowEmpty && v->empty())) {
        ReportError(key, expected + ", found " + Shown(*v));
        return defaultValue;
    }
    std::vector<float> out;
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        float f = 0;
        // Whole numbers pass as well, so [1, 2.5] is a valid list here.
        if (!FloatFits((*v)[i], rule, f)) {
            ReportError(key, expected + ", found " + Shown((*v)[i]) + " at position " + std::to_string(i));
            return defaultValue;
        }
        out.push_back(f);
    }
    return out;
}

// There is no rule to pass, so an empty list is accepted and replaces the default.
std::vector<std::string> SceneValues::GetStringList(std::string_view key, std::vector<std::string> defaultValue) const {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (!v->is_array()) {
        ReportError(key, "expected a list of texts, found " + Shown(*v));
        return defaultValue;
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            ReportError(key, "expected a list of texts, found " + Shown((*v)[i]) + " at position " + std::to_string(i));
            return defaultValue;
        }
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

std::optional<SceneValues> SceneValues::GetObject(std::string_view key) const {
    const json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
        ReportError(key, "expected an object ({ ... }), found " + Shown(*v));
        return std::nullopt;
    }
    // The path grows with each level: key "b" inside "a" becomes "a.b", while at the top it is
    // just "b".
    return Nested((path.empty() ? "" : path + ".") + std::string(key), v);
}

std::vector<SceneValues> SceneValues::GetObjectList(std::string_view key) const {
    std::vector<SceneValues> out;
    const json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        ReportError(key, "expected a list of objects, found " + Shown(*v));
        return out;
    }
    const std::string base = (path.empty() ? "" : path + ".") + std::string(key);
    for (size_t i = 0; i < v->size(); ++i) {
        const json& item = (*v)[i];
        if (!item.is_object()) {
            ReportError(key, "expected a list of objects, found " + Shown(item) + " at position " + std::to_string(i) +
                                 "; that item is skipped");
            continue;
        }
        // The index is the position in the file, not in the result. For [{}, 5, {}] the two sets
        // returned end in [0] and [2], so error lines still point at the right item.
        out.push_back(Nested(base + "[" + std::to_string(i) + "]", &item));
    }
    return out;
}

// Looks at this level only; a nested set needs its own call with its own names. Unknown members
// are logged and counted but stay readable through Find.
void SceneValues::CheckKnownKeys(std::initializer_list<std::string_view> known) const {
    if (!object) return;
    for (auto it = object->begin(); it != object->end(); ++it) {
        bool found = false;
        for (std::string_view k : known)
            if (k == it.key()) found = true;
        if (!found) ReportError(it.key(), "unknown value (misspelt?); it is ignored");
    }
}

}  // namespace vexla
