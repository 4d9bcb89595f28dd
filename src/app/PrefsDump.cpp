#include "app/PrefsDump.h"

#include <algorithm>
#include <ostream>

namespace vexla::app {

std::string EscapeForLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    // Other control characters (a NUL, an escape) would reach the terminal raw.
                    static const char hex[] = "0123456789abcdef";
                    out += "\\x";
                    out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                    out += hex[static_cast<unsigned char>(c) & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

void WritePrefs(const IPreferenceStore& store, std::ostream& out) {
    auto entries = store.Entries();
    // Entries() is sorted already; sorting again keeps the output's promise whatever the store.
    std::sort(entries.begin(), entries.end());
    for (const auto& [key, value] : entries) out << EscapeForLine(key) << '\t' << EscapeForLine(value) << '\n';
}

}  // namespace vexla::app
