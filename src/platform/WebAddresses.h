#pragma once
// The one rule for the addresses the game opens in a browser, used by the opener and by the
// options that name an address (--feedback-url): plain http:// and https:// addresses, and
// the game's own pages as file: addresses. Schemes are matched whatever their case.
#include <optional>
#include <string>
#include <string_view>

namespace vexla {

// An http:// or https:// address with a host, made only of the characters addresses use
// (no spaces, quotes, backslashes, control or non-ASCII characters), at most 2048 long.
bool IsSafeWebAddress(std::string_view url);

// Whether the address names a file ("file:..."): such addresses open only as shipped pages.
bool IsFileAddress(std::string_view url);
// The file:// address to open for one of the game's own pages: "file:REL" (a path relative
// to the assets folder, as the scene values give them) or "file:///ABS", naming an existing
// regular .html file inside the assets folder once links are resolved. Nothing, with the
// reason, for any other address: a "..", ".", or empty segment, a host, a query, a
// character other than letters, digits and "-._~/", a folder, a missing file, or a file
// that lies outside the assets folder.
std::optional<std::string> ShippedPageAddress(std::string_view url, const std::string& assetsDir,
                                              std::string* reason);

}  // namespace vexla
