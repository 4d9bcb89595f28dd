/*
 * Turns the JSON text of a sticker collection into a StickerCollectionSource, keeping the usable
 * entries and adding lines to the caller's problem list about the rest. Parse swaps bytes that are
 * not UTF-8 for a marker character, runs the JSON parser with a callback that reports repeated
 * keys, then has a Reader copy the values out section by section. The Reader's methods share that
 * problem list and look for the marker to decide what to drop. Text that is not JSON, or whose top
 * level is not an object, ends the reading early: the source comes back with nothing read into it
 * and the reason is the last problem added.
 */
#include "stickers/StickerCollectionSource.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Utf8.h"

namespace vexla {
namespace {

// The ordered form keeps the keys of every object in the file's order.
using Json = nlohmann::ordered_json;

// Each byte of the file that is not UTF-8 is replaced by this (U+10FFFD, a private-use
// character no pack has a use for), so that the rest of the file can still be read; what
// holds one is left out.
constexpr std::string_view kNotUtf8 = "\xF4\x8F\xBF\xBD";

// Works on parsed strings as well as on raw text, because the marker is itself valid UTF-8 and
// passes through the JSON parser unchanged.
bool HasBytesNotUtf8(std::string_view s) { return s.find(kNotUtf8) != std::string_view::npos; }

// Quoted for a problem line; a byte that was not UTF-8 shows as "?".
std::string Quoted(std::string_view s) {
    // Walks byte by byte but steps over a whole four-byte marker at once, so an id of "a", one bad
    // byte and "b" is shown as "a?b". Near the end substr returns a shorter piece, which cannot
    // equal the marker, so no separate length check is needed.
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        if (s.substr(i, kNotUtf8.size()) == kNotUtf8) {
            out += '?';
            i += kNotUtf8.size();
        } else {
            out += s[i++];
        }
    }
    return out + "\"";
}

// Nothing for a value that is not stored as an integer, which includes 3.0 and strings; integers
// outside the range of int are clamped, so 3000000000 gives 2147483647.
std::optional<int> AsInt(const Json& j) {
    // The unsigned test has to come first: is_number_integer is also true for unsigned values, and
    // reading one above the int64 range as signed would turn it negative.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v > INT_MAX) return INT_MAX;
        if (v < INT_MIN) return INT_MIN;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// A path the resources may open: relative, no "..", no backslash or NUL.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // Compares whole segments between slashes, so "a/../b" is refused while "a..b/c" passes. The
    // last segment ends at path.size(), which moves start past the end and stops the loop; start
    // equal to the size (a trailing slash) is still a valid argument for substr.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Copies one section of the parsed JSON per method into the output. A bad value adds a problem and
// reading goes on, so one run can report several faults. It holds a reference to the caller's
// list, which must outlive it.
class Reader {
public:
    explicit Reader(std::vector<std::string>& problems) : problems(problems) {}

    void Problem(std::string text) { problems.push_back(std::move(text)); }

    // The value under key, or nullptr with a problem when it is missing.
    const Json* Member(const Json& object, const char* key, const std::string& where = "") {
        // The returned pointer points into object, so it is valid only while the parsed document
        // stays alive and unchanged. A key whose value is null counts as present and is left to
        // the caller's type check.
        auto it = object.find(key);
        if (it == object.end()) {
            Problem(where + Quoted(key) + " is missing");
            return nullptr;
        }
        return &*it;
    }

    // On a missing or non-integer value out keeps what it held before the call, so the field's
    // initial value acts as the default. The sign is not checked here.
    void ReadInt(const Json& object, const char* key, int& out) {
        if (const Json* j = Member(object, key)) {
            if (auto v = AsInt(*j)) out = *v;
            else Problem(Quoted(key) + " is not an integer");
        }
    }

    void ReadNumber(const Json& object, const char* key, float& out) {
        if (const Json* j = Member(object, key)) {
            if (j->is_number()) out = j->get<float>();
            else Problem(Quoted(key) + " is not a number");
        }
    }

    void ReadEarnedPerTurn(const Json& object, StickerCollectionSource& out) {
        const Json* j = Member(object, "stickersEarnedPerTurn");
        if (!j) return;
        if (!j->is_object()) {
            Problem("\"stickersEarnedPerTurn\" is not an object");
            return;
        }
        for (auto& [count, value] : j->items()) {
            if (HasBytesNotUtf8(count)) {
                Problem("\"stickersEarnedPerTurn\" entry " + Quoted(count) +
                        " holds bytes that are not UTF-8; it is left out");
                continue;
            }
            // A value that is not an integer drops the entry, whereas a negative one keeps it as
            // 0: {"2": -1, "3": "x"} stores 0 under "2" and nothing under "3". The key stays text
            // and is not checked to be a number.
            auto n = AsInt(value);
            if (!n) {
                Problem("\"stickersEarnedPerTurn\" entry " + Quoted(count) + " is not an integer; it is left out");
                continue;
            }
            if (*n < 0) {
                Problem("\"stickersEarnedPerTurn\" entry " + Quoted(count) + " is negative; 0 is used");
                n = 0;
            }
            out.stickersEarnedPerTurn.Set(count, *n);
        }
    }

    void ReadUnlockCounts(const Json& object, StickerCollectionSource& out) {
        const Json* j = Member(object, "stickerCountsForUnlock");
        if (j && !j->is_array()) {
            Problem("\"stickerCountsForUnlock\" is not an array");
            // Clearing the pointer skips the loop but still reaches the size check below, so a
            // missing or mistyped array gives two problems: its own and "found 0".
            j = nullptr;
        }
        if (j) {
            size_t index = 0;
            for (const Json& entry : *j) {
                if (auto n = AsInt(entry)) out.stickerCountsForUnlock.push_back(*n);
                else Problem("\"stickerCountsForUnlock\" entry " + std::to_string(index) + " is not an integer; it is left out");
                // Counts skipped entries too, so the number in a problem is the position in the
                // file: for [5, "x", 20] entry 1 is reported and 5 and 20 are kept.
                ++index;
            }
        }
        // Tests the entries kept, not those listed, so [5, "x"] is reported as having one. The
        // short list is still passed on.
        if (out.stickerCountsForUnlock.size() < 2)
            Problem("\"stickerCountsForUnlock\" needs at least two entries, found " +
                    std::to_string(out.stickerCountsForUnlock.size()));
    }

    void ReadBundles(const Json& object, StickerCollectionSource& out) {
        const Json* j = Member(object, "pictureBundles");
        if (!j) return;
        if (!j->is_object()) {
            Problem("\"pictureBundles\" is not an object");
            return;
        }
        for (auto& [packId, value] : j->items()) {
            // These characters separate parts of the stored values and keys. A "," would split one
            // id in two in the saved pack order, and with "_" allowed, pack "a_b" with sticker "c"
            // and pack "a" with sticker "b_c" would share the key "stickercollector_a_b_c".
            if (packId.empty() || packId.find_first_of(",_") != std::string::npos) {
                Problem("pack id " + Quoted(packId) + " is empty or holds \",\" or \"_\"; the pack is left out");
                continue;
            }
            if (HasBytesNotUtf8(packId)) {
                Problem("pack id " + Quoted(packId) + " holds bytes that are not UTF-8; the pack is left out");
                continue;
            }
            if (!value.is_object()) {
                Problem("pack " + Quoted(packId) + " is not an object; it is left out");
                continue;
            }
            // ReadBundle has already reported the reason when it returns nothing, so no further
            // problem is added here.
            if (auto bundle = ReadBundle(packId, value)) out.pictureBundles.Set(packId, std::move(*bundle));
        }
        if (out.pictureBundles.empty()) Problem("\"pictureBundles\" holds no usable pack");
    }

    void ReadAutomatic(const Json& object, StickerCollectionSource& out) {
        const Json* j = Member(object, "automaticallyUnlockedBundles");
        if (!j) return;
        if (!j->is_array()) {
            Problem("\"automaticallyUnlockedBundles\" is not an array");
            return;
        }
        for (const Json& entry : *j) {
            if (!entry.is_string()) {
                Problem("\"automaticallyUnlockedBundles\" holds a value that is not a pack id; it is left out");
                continue;
            }
            const auto& id = entry.get_ref<const std::string&>();
            // Looks in the packs that were kept, so an id whose pack was dropped by ReadBundles is
            // refused as well. That also covers ids with bytes that are not UTF-8, since no such
            // pack is ever stored.
            if (!out.pictureBundles.Contains(id)) {
                Problem("automatically unlocked pack " + Quoted(id) + " is not in \"pictureBundles\"; it is left out");
                continue;
            }
            // A linear search through the ids accepted so far; the first mention wins and the list
            // keeps the file's order.
            bool repeated = false;
            for (auto& known : out.automaticallyUnlockedBundles) repeated = repeated || known == id;
            if (repeated) {
                Problem("automatically unlocked pack " + Quoted(id) + " is listed twice; the repeat is left out");
                continue;
            }
            out.automaticallyUnlockedBundles.push_back(id);
        }
    }

private:
    // The pack, or nothing (with a problem) when its title or picture holds bytes that are
    // not UTF-8.
    std::optional<PictureBundleSource> ReadBundle(const std::string& packId, const Json& value) {
        // Faults differ in weight: a missing or mistyped title or picture is reported and leaves
        // the field at its default, while bytes that are not UTF-8 in either give up the whole
        // pack.
        PictureBundleSource bundle;
        const std::string where = "pack " + Quoted(packId) + ": ";
        if (const Json* t = Member(value, "title", where)) {
            if (t->is_string()) bundle.title = t->get<std::string>();
            else Problem(where + "\"title\" is not a string");
        }
        if (HasBytesNotUtf8(bundle.title)) {
            Problem(where + "\"title\" " + Quoted(bundle.title) +
                    " holds bytes that are not UTF-8; the pack is left out");
            return std::nullopt;
        }
        if (const Json* b = Member(value, "buttonImage", where)) {
            // Must come before the path check, because the marker is an ordinary character to
            // IsSafeResourcePath and a damaged path would otherwise be accepted.
            if (b->is_string() && HasBytesNotUtf8(b->get_ref<const std::string&>())) {
                Problem(where + "\"buttonImage\" holds bytes that are not UTF-8; the pack is left out");
                return std::nullopt;
            }
            if (b->is_string() && IsSafeResourcePath(b->get_ref<const std::string&>()))
                bundle.buttonImage = b->get<std::string>();
            else Problem(where + "\"buttonImage\" is not a relative resource path");
        }
        const Json* stickers = Member(value, "stickers", where);
        if (stickers && !stickers->is_object()) {
            Problem(where + "\"stickers\" is not an object");
            stickers = nullptr;
        }
        if (stickers) {
            for (auto& [stickerId, s] : stickers->items()) {
                const std::string at = where + "sticker " + Quoted(stickerId) + " ";
                if (stickerId.empty()) {
                    Problem(where + "a sticker has an empty id; it is left out");
                    continue;
                }
                if (HasBytesNotUtf8(stickerId)) {
                    Problem(at + "has an id with bytes that are not UTF-8; it is left out");
                    continue;
                }
                if (!s.is_object()) {
                    Problem(at + "is not an object; it is left out");
                    continue;
                }
                StickerListing listing;
                auto image = s.find("image");
                // A sticker cannot do without its picture, so a missing or refused path drops it;
                // a missing name further down is only reported and the sticker stays.
                if (image == s.end() || !image->is_string() ||
                    !IsSafeResourcePath(image->get_ref<const std::string&>())) {
                    Problem(at + "has no \"image\" that is a relative resource path; it is left out");
                    continue;
                }
                listing.image = image->get<std::string>();
                auto name = s.find("name");
                if (name != s.end() && name->is_string()) listing.name = name->get<std::string>();
                else Problem(at + "has no \"name\" string");
                // Runs after both fields are filled so that one test covers them; until then the
                // listing is local and nothing has been added to the bundle.
                if (HasBytesNotUtf8(listing.image) || HasBytesNotUtf8(listing.name)) {
                    Problem(at + "has a name or picture with bytes that are not UTF-8; it is left out");
                    continue;
                }
                bundle.stickers.Set(stickerId, std::move(listing));
            }
        }
        // Only reported: the empty pack is still returned and stored, so it counts as present for
        // ReadBundles' final check and for ReadAutomatic.
        if (bundle.stickers.empty()) Problem(where + "holds no usable sticker");
        return bundle;
    }

    std::vector<std::string>& problems;
};

}  // namespace

StickerCollectionSource StickerCollectionSource::Parse(std::string_view text, std::vector<std::string>& problems) {
    StickerCollectionSource out;
    Reader reader(problems);
    Json json;
    // A key given twice in one object is read as its later value (in the place of the
    // first): said, with where it is.
    struct Level {
        // False for an array, which gets a level of its own so that each end event removes the
        // level its start event added.
        bool object;
        std::set<std::string> keys;
        std::string key;  // the key being read in an object
    };
    // The objects and arrays open at the current point of the parse, outermost first.
    std::vector<Level> levels;
    const auto noteDuplicates = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: levels.push_back({true, {}, {}}); break;
            case Json::parse_event_t::array_start: levels.push_back({false, {}, {}}); break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!levels.empty()) levels.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!levels.empty() && levels.back().object && parsed.is_string()) {
                    Level& level = levels.back();
                    level.key = parsed.get<std::string>();
                    // insert reports false when the key was already seen in this same object;
                    // equal keys in different objects do not clash, as each level has its own set.
                    if (!level.keys.insert(level.key).second) {
                        std::string where;
                        // Builds the path from the enclosing objects and leaves out the innermost
                        // level, whose key is added after it. A second "title" in pack "cats"
                        // reads: "pictureBundles": "cats": "title" is given twice. Arrays add
                        // nothing to the path.
                        for (size_t i = 0; i + 1 < levels.size(); ++i)
                            if (levels[i].object) where += Quoted(levels[i].key) + ": ";
                        reader.Problem(where + Quoted(level.key) + " is given twice; the later one is used");
                    }
                }
                break;
            case Json::parse_event_t::value: break;
        }
        // Tells the parser to keep the value; returning false would discard it from the result.
        return true;
    };
    size_t notUtf8 = 0;
    // Has to happen before parsing, since the JSON parser rejects text with invalid UTF-8 and a
    // single bad byte would lose the whole collection.
    const std::string readable = ReplaceInvalidUtf8(text, kNotUtf8, &notUtf8);
    if (notUtf8 > 0)
        reader.Problem(std::to_string(notUtf8) + " bytes are not UTF-8; what holds them is left out");
    try {
        json = Json::parse(readable.begin(), readable.end(), noteDuplicates);
    } catch (const Json::exception& e) {
        reader.Problem(std::string("it is not valid JSON: ") + e.what());
        return out;
    }
    // Valid JSON such as [] gets this far. Stopping here gives one clear problem instead of an "is
    // missing" line for each key.
    if (!json.is_object()) {
        reader.Problem("its top level is not a JSON object");
        return out;
    }
    reader.ReadInt(json, "awardedStickerCount", out.awardedStickerCount);
    reader.ReadEarnedPerTurn(json, out);
    reader.ReadNumber(json, "maxGalleryTime", out.maxGalleryTime);
    reader.ReadNumber(json, "galleryCountdownTime", out.galleryCountdownTime);
    reader.ReadNumber(json, "stickerRevealMaxTime", out.stickerRevealMaxTime);
    reader.ReadUnlockCounts(json, out);
    // The automatic packs are checked against the packs, so the packs come first.
    reader.ReadBundles(json, out);
    reader.ReadAutomatic(json, out);
    return out;
}

// Cuts at the first dot, so "cats/tom.png" gives "cats/tom". Without a dot find returns npos,
// which as a length takes the whole path.
std::string SpritePathOf(const std::string& imagePath) { return imagePath.substr(0, imagePath.find('.')); }

}  // namespace vexla
