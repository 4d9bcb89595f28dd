#include "platform/store/DatabaseImage.h"

#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vexla {

std::optional<std::vector<unsigned char>> DatabaseImage(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    const auto fail = [&](const std::string& why) -> std::optional<std::vector<unsigned char>> {
        if (error) *error = why;
        sqlite3_close(db);
        return std::nullopt;
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return fail(db ? sqlite3_errmsg(db) : "out of memory");
    // sqlite3_serialize reports no reason of its own: a read first says why a file is unusable.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    if (!bytes || size <= 0) {
        sqlite3_free(bytes);
        return fail("the database could not be read whole");
    }
    std::vector<unsigned char> image(bytes, bytes + size);
    sqlite3_free(bytes);
    sqlite3_close(db);
    return image;
}

}  // namespace vexla

#ifdef __EMSCRIPTEN__
namespace {
std::vector<unsigned char> lastImage;
}

// Called by the page: makes the image of the database at `path` and gives its size, or -1
// when there is none; vexla_database_image_bytes() is where it is, until the next image.
extern "C" EMSCRIPTEN_KEEPALIVE int vexla_database_image(const char* path) {
    std::optional<std::vector<unsigned char>> image = vexla::DatabaseImage(path ? path : "", nullptr);
    lastImage = image ? std::move(*image) : std::vector<unsigned char>();
    return image ? static_cast<int>(lastImage.size()) : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const unsigned char* vexla_database_image_bytes() { return lastImage.data(); }
#endif
