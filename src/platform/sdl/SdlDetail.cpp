#include "platform/sdl/SdlDetail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/Log.h"
#include "platform/SafeFiles.h"

namespace vexla::sdl {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty()) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string JoinPath(const std::string& dir, const std::string& path) {
    if (dir.empty()) return path;
    if (dir.back() == '/') return dir + path;
    return dir + "/" + path;
}

namespace {
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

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
        if (u >= 0x80) return false;
        if (std::isalnum(u)) continue;
        if (kAllowed.find(c) == std::string_view::npos) return false;
        if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    return true;
}

bool IsFileAddress(std::string_view url) { return StartsWithNoCase(url, "file:"); }

namespace {
std::optional<std::string> Refuse(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return std::nullopt;
}

// Percent-encodes all but the characters a path needs as they are.
std::string EncodePath(const std::string& path) {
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
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..")
            return Refuse(reason, "the path has an empty, \".\" or \"..\" part");
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (path.size() < 5 || path.substr(path.size() - 5) != ".html") return Refuse(reason, "not an .html page");
    if (assetsDir.empty()) return Refuse(reason, "there is no assets folder");

    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::canonical(assetsDir, ec);
    if (ec) return Refuse(reason, "the assets folder cannot be found");
    const fs::path given = absolute ? fs::path(std::string(path)) : root / std::string(path);
    const fs::path page = fs::canonical(given, ec);
    if (ec) return Refuse(reason, "no such page");
    if (!fs::is_regular_file(page, ec)) return Refuse(reason, "not a regular file");
    const std::string rootText = root.string() + (root.string().back() == '/' ? "" : "/");
    if (page.string().compare(0, rootText.size(), rootText) != 0)
        return Refuse(reason, "the page is not inside the assets folder");
    return "file://" + EncodePath(page.string());
}

std::optional<std::string> FindExecutableOnPath(std::string_view name, std::string_view pathList) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    size_t start = 0;
    while (start <= pathList.size()) {
        size_t end = pathList.find(':', start);
        if (end == std::string_view::npos) end = pathList.size();
        const std::string_view dir = pathList.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        std::string candidate(dir);
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool IsWellFormedDeviceId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

namespace {
std::string RandomDeviceId() {
    uint32_t words[4];
    try {
        std::random_device rd;
        for (auto& w : words) w = rd();
    } catch (const std::exception&) {
        // No entropy source: the clock and an address still make a value unlikely to repeat.
        std::seed_seq seq{static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                          static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&words)),
                          static_cast<uint64_t>(::getpid())};
        std::mt19937 engine(seq);
        for (auto& w : words) w = engine();
    }
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
    return text;
}

std::optional<std::string> ReadDeviceId(const std::string& file) {
    // Only a small regular file is read: a folder or a FIFO in its place must neither throw
    // nor make the start wait.
    std::string reason;
    bool missing = false;
    auto content = ReadRegularFile(file, 4096, &reason, &missing);
    if (!content) {
        if (!missing) LogWarning("The device id file " + file + " " + reason + "; making a new id");
        return std::nullopt;
    }
    while (!content->empty() && std::isspace(static_cast<unsigned char>(content->back()))) content->pop_back();
    if (!IsWellFormedDeviceId(*content)) return std::nullopt;
    return content;
}
}  // namespace

bool WriteFileAtomically(const std::string& file, const std::string& content, std::string& reason) {
    const std::string temp = file + ".tmp-" + std::to_string(::getpid());
    // Never through a link someone put in the temporary file's place (the rename below
    // replaces a link in the file's own place, rather than writing where it points).
    const int fd = OpenRegularFile(temp, O_WRONLY | O_CREAT | O_TRUNC, &reason, 0644);
    FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        if (fd >= 0) {
            reason = std::strerror(errno);
            ::close(fd);
        }
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    if (!ok) reason = std::strerror(errno);
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

std::string LoadOrCreateDeviceId(const std::string& dataDir) {
    if (dataDir.empty()) {
        LogError("No data folder for the device id: using a new one for this run only");
        return RandomDeviceId();
    }
    const std::string file = JoinPath(dataDir, "device-id");
    if (auto id = ReadDeviceId(file)) return *id;
    std::string id = RandomDeviceId();
    std::string reason;
    if (!WriteFileAtomically(file, id + "\n", reason))
        LogError("Could not save the device id to " + file + ": " + reason + " (using it for this run only)");
    return id;
}

namespace {
// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

long long SecondsOf(const std::tm& t) {
    return DaysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday)) *
               86400 +
           t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec;
}
}  // namespace

int UtcOffsetMinutes(std::time_t moment) {
    std::tm local{}, utc{};
    if (!::localtime_r(&moment, &local) || !::gmtime_r(&moment, &utc)) return 0;
    return static_cast<int>((SecondsOf(local) - SecondsOf(utc)) / 60);
}

std::string ForLog(std::string_view text, size_t maxLength) {
    std::string out;
    for (char c : text.substr(0, maxLength)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

}  // namespace vexla::sdl
