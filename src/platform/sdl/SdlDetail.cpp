/*
 * Answers questions about paths, text and time with plain C++ and POSIX calls, and keeps one
 * identifier per data folder. The path and text functions hold no state, and they judge their
 * input byte by byte. The identifier goes through a chain: read the file, check its form, and on a
 * failure make a random value and store it by way of a temporary file. Failures come back as
 * false, an empty optional or a fallback value, and the ones that cost the stored identifier are
 * logged.
 */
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
    // A drive prefix is refused even without a slash after it, so "C:x" fails like "C:/x", while
    // "1:x" passes because its first character is no letter.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Whole segments are compared, not substrings: "a..b/c" passes, while "a/.." gives "a",
        // then ".." and fails. Both slashes separate, so "a\..\b" fails too.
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
        // stat follows links, so a link to a program counts. The regular file test is needed
        // because folders usually pass the X_OK check as well.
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
    // Four 32-bit words, each printed as eight digits with leading zeros, give exactly the 32
    // characters that IsWellFormedDeviceId demands; without the padding a small word would make
    // the stored id unreadable on the next start.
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
        // A missing file is normal on a first start and stays silent; only one that is there but
        // can't be read is worth a warning.
        if (!missing) LogWarning("The device id file " + file + " " + reason + "; making a new id");
        return std::nullopt;
    }
    while (!content->empty() && std::isspace(static_cast<unsigned char>(content->back()))) content->pop_back();
    // Content of the wrong form counts as no id, so the caller makes a new one and writes over it.
    if (!IsWellFormedDeviceId(*content)) return std::nullopt;
    return content;
}
}  // namespace

bool WriteFileAtomically(const std::string& file, const std::string& content, std::string& reason) {
    // It lies in the same folder because rename can't cross file systems, and the process id in
    // its name keeps two running processes from writing into one temporary file.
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
    // The order matters: fflush hands the stdio buffer to the system, then fsync pushes it to
    // disk, and only then may the rename happen. Each call stands left of "&& ok" so that it runs
    // even after an earlier failure; for fclose this is what releases the descriptor.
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
    // Subtracting whole dates, not just hours, keeps the result right across midnight: local 01:30
    // on the 2nd against 23:00 UTC on the 1st gives 9000 seconds, so 150 minutes.
    return static_cast<int>((SecondsOf(local) - SecondsOf(utc)) / 60);
}

std::string ForLog(std::string_view text, size_t maxLength) {
    std::string out;
    for (char c : text.substr(0, maxLength)) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters, line breaks among them, become "?", so the text can't start a new
        // log line. Bytes from 0x80 up stay, which keeps UTF-8 readable.
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

}  // namespace vexla::sdl
