/*
 * Decides which addresses may be opened and returns the form to open them in. Web addresses are
 * judged by their text alone: scheme, first host character, then each character in turn. File
 * addresses pass text checks first and are then resolved on disk, so the last test compares real
 * locations. The first failed test ends the work and supplies the reason.
 */
#include "platform/WebAddresses.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace vexla {

namespace {
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsSafeWebAddress(std::string_view url) {
    constexpr size_t kMaxLength = 2048;
    if (url.size() > kMaxLength) return false;
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#' || url[rest] == ':')
        return false;
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&()*+,;=%";
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        const auto u = static_cast<unsigned char>(c);
        // Tested before isalnum, whose answer for bytes from 0x80 up depends on the locale.
        if (u >= 0x80) return false;
        if (std::isalnum(u)) continue;
        if (kAllowed.find(c) == std::string_view::npos) return false;
        // A percent sign needs two hex digits after it; the length test comes first so that "%4"
        // at the very end is refused without reading past the text.
        if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    return true;
}

bool IsFileAddress(std::string_view url) { return StartsWithNoCase(url, "file:"); }

namespace {
// Lets each failed check be a single return; `reason` may be null, and is left untouched on
// success.
std::optional<std::string> Refuse(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return std::nullopt;
}

// Percent-encodes all but the characters a path needs as they are.
std::string EncodePath(const std::string& path) {
    // Works byte by byte, high half first: a space (0x20) becomes "%20", and a two-byte UTF-8
    // character becomes two escapes.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}
}  // namespace

std::optional<std::string> ShippedPageAddress(std::string_view url, const std::string& assetsDir,
                                              std::string* reason) {
    constexpr size_t kMaxLength = 2048;
    if (!IsFileAddress(url)) return Refuse(reason, "not a file: address");
    if (url.size() > kMaxLength) return Refuse(reason, "the address is too long");
    std::string_view path = url.substr(5);
    bool absolute = false;
    if (path.substr(0, 3) == "///") {
        path.remove_prefix(2);
        absolute = true;
    } else if (path.substr(0, 2) == "//") {
        return Refuse(reason, "a file on another host");
    } else if (!path.empty() && path.front() == '/') {
        absolute = true;
    }
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '/' && c != '-' && c != '.' && c != '_' && c != '~')
            return Refuse(reason, "the path holds a character pages do not use");
    }
    // Every segment a plain name: nothing climbs out with "..".
    std::string_view rest = absolute ? path.substr(1) : path;
    // Runs once per segment, the last one included, so an empty path, a doubled slash and a
    // trailing slash are all refused as empty segments.
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..")
            return Refuse(reason, "the path has an empty, \".\" or \"..\" part");
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // The size test keeps `path.size() - 5` from wrapping round on a short path.
    if (path.size() < 5 || path.substr(path.size() - 5) != ".html") return Refuse(reason, "not an .html page");
    if (assetsDir.empty()) return Refuse(reason, "there is no assets folder");

    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::canonical(assetsDir, ec);
    if (ec) return Refuse(reason, "the assets folder cannot be found");
    const fs::path given = absolute ? fs::path(std::string(path)) : root / std::string(path);
    // Resolves links and fails when nothing exists there, so a link inside the folder that leads
    // outside shows its real target to the prefix test below.
    const fs::path page = fs::canonical(given, ec);
    if (ec) return Refuse(reason, "no such page");
    if (!fs::is_regular_file(page, ec)) return Refuse(reason, "not a regular file");
    // The closing slash makes the prefix end at a folder boundary: with root "/game/assets", the
    // page "/game/assets2/a.html" does not match "/game/assets/".
    const std::string rootText = root.string() + (root.string().back() == '/' ? "" : "/");
    if (page.string().compare(0, rootText.size(), rootText) != 0)
        return Refuse(reason, "the page is not inside the assets folder");
    // Encoding is still needed here, since the resolved path can hold characters from the folder's
    // own location, such as spaces, that the given address never had.
    return "file://" + EncodePath(page.string());
}

}  // namespace vexla
