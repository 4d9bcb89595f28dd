/*
 * Reads stored preferences so that a damaged entry ends in a fallback and a warning, not a
 * failure. ReadCount and ReadText probe a key twice as the type they expect, then as the other
 * type, and report what they find through WarnDamaged. The store is taken const, so a damaged
 * entry stays as it was and can warn again on the next read.
 */
#include "core/StoredValues.h"

#include <charconv>
#include <climits>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace vexla::stored {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A short, printable form of a damaged value for the log.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 40)) {
        // Without the unsigned cast, a UTF-8 byte such as 0xC3 would be negative where char is
        // signed, fall below 0x20 and be logged as a question mark.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) out += '?';
        else out += c;
    }
    if (text.size() > 40) out += "...";
    return out;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but rejects a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: a number too large for int sets ec, while "12abc" gives 12 without an
    // error and is caught because end stops at the a.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The pieces point into text, so its characters must outlive them. For "3,,7" start goes 0, 2, 3,
// 5 and the pieces are "3" and "7".
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

void WarnDamaged(std::string_view key, std::string_view value, std::string_view consequence) {
    LogWarning("Stored value of " + std::string(key) + " is damaged: \"" + Printable(value) + "\"; " +
               std::string(consequence));
}

int ReadCount(const IPreferenceStore& store, const std::string& key) {
    // Two reads with different defaults tell an absent integer from a stored one.
    const int a = store.GetInt(key, 0);
    const int b = store.GetInt(key, 1);
    if (a == b) {
        if (a >= 0) return a;
        WarnDamaged(key, std::to_string(a), "a count cannot be negative; using 0");
        return 0;
    }
    // No integer under the key: perhaps text.
    const std::string text = store.GetString(key, "");
    if (text.empty()) return 0;
    if (auto n = ParseInt(text); n && *n >= 0) {
        WarnDamaged(key, text, "kept as text; read as " + std::to_string(*n));
        return *n;
    }
    WarnDamaged(key, text, "not a count; using 0");
    return 0;
}

std::string ReadText(const IPreferenceStore& store, const std::string& key, const std::string& defaultValue,
                     std::string_view consequence, bool* wrongType) {
    if (wrongType) *wrongType = false;
    // Two reads with different defaults tell an absent text from a stored one.
    const std::string a = store.GetString(key, "\x01");
    // The second read settles the case where the stored text is itself "\x01": it then comes back
    // unchanged instead of as "\x02".
    if (a != "\x01" || store.GetString(key, "\x02") != "\x02") return a;
    const int n = store.GetInt(key, 0);
    if (n == store.GetInt(key, 1)) {
        WarnDamaged(key, std::to_string(n), "a number where text belongs; " + std::string(consequence));
        if (wrongType) *wrongType = true;
    }
    return defaultValue;
}

// INT_MAX + 1 would be signed overflow, which is undefined behaviour.
int Increment(int n) { return n == INT_MAX ? n : n + 1; }

}  // namespace vexla::stored
