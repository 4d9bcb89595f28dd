#pragma once
// Lenient reading of the values the game keeps in the preference store. The game
// writes them in fixed formats, but a stored value may be damaged (tampering, a value half
// written by an old version): nothing here throws, and a number that does not parse counts
// as absent, with a warning line naming the key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexla {

class IPreferenceStore;

namespace stored {

// A decimal integer (optionally signed, spaces around it allowed) that fits in an int;
// nothing otherwise.
std::optional<int> ParseInt(std::string_view text);

// The pieces of text between separators, empty pieces dropped.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// A count kept under an integer key: absent gives 0; a negative value, or text that is
// not a number, gives 0 with a warning; a count kept as decimal text is read (warning).
int ReadCount(const IPreferenceStore& store, const std::string& key);

// A text kept under a string key: the default when the key is absent. When the key holds
// an integer instead (the store keeps one type per key), the default too, with a warning
// that ends with `consequence`; *wrongType then says so, for a caller that mends the value.
std::string ReadText(const IPreferenceStore& store, const std::string& key, const std::string& defaultValue,
                     std::string_view consequence, bool* wrongType = nullptr);

// n + 1, but never past the largest int.
int Increment(int n);

// Writes the warning line: Stored value of KEY is damaged: "VALUE"; CONSEQUENCE (the value
// shortened to its first 40 characters, control characters shown as "?").
void WarnDamaged(std::string_view key, std::string_view value, std::string_view consequence);

}  // namespace stored
}  // namespace vexla
