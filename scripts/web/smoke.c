/* Smoke page of the browser build: proves that the libraries built by scripts/build-web.sh
 * work together in a browser. It opens an SDL window on the page's canvas, draws a PNG and
 * an SVG with SDL_image and a line of text with SDL_ttf, loads an Ogg sound with SDL_mixer,
 * counts its starts in an SQLite database on IndexedDB, and draws from the browser's frame
 * callback. What each step found goes to window.smoke for the browser test to read. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

enum { kWidth = 480, kHeight = 320 };

static SDL_Renderer* renderer;
static SDL_Texture* png;
static SDL_Texture* svg;
static SDL_Texture* text;
static SDL_Texture* status;
static TTF_Font* font;
static int frames;
static int dbChecked;
static int fingersDown;     /* fingers on the canvas now */
static int mostFingers;     /* most at one time */
static int fingerDowns;     /* touches begun */
static int touchMouseDowns; /* mouse presses that SDL made from touches */
static int mouseDowns;      /* real mouse presses */

/* Hands one finding to the page: window.smoke[key] = value (a number or a string). */
static void report_number(const char* key, double value) {
    EM_ASM({ (window.smoke = window.smoke || {})[UTF8ToString($0)] = $1; }, key, value);
}
static void report_text(const char* key, const char* value) {
    EM_ASM({ (window.smoke = window.smoke || {})[UTF8ToString($0)] = UTF8ToString($1); }, key, value);
}

static SDL_Texture* load_picture(const char* path, const char* key) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, path);
    if (!texture) {
        report_text(key, IMG_GetError());
        return NULL;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, NULL, NULL, &w, &h);
    report_number(key, w);
    return texture;
}

static SDL_Texture* render_text(const char* line, SDL_Color colour) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line, colour);
    if (!surface) return NULL;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

static void draw_texture(SDL_Texture* texture, int x, int y, int maxSide) {
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, NULL, NULL, &w, &h);
    if (maxSide > 0 && (w > maxSide || h > maxSide)) {
        const float scale = (float)maxSide / (float)(w > h ? w : h);
        w = (int)(w * scale);
        h = (int)(h * scale);
    }
    SDL_Rect where = {x, y, w, h};
    SDL_RenderCopy(renderer, texture, NULL, &where);
}

/* Counts this page's starts in /data/smoke.db. Runs once IndexedDB has been read into
 * /data; the new count is written back to IndexedDB straight away. */
EMSCRIPTEN_KEEPALIVE void smoke_data_ready(int loadError) {
    report_number("idbfsLoadError", loadError);
    sqlite3* db = NULL;
    char* error = NULL;
    int starts = -1;
    if (sqlite3_open("/data/smoke.db", &db) == SQLITE_OK &&
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS starts(id INTEGER PRIMARY KEY);"
                     "INSERT INTO starts DEFAULT VALUES;",
                     NULL, NULL, &error) == SQLITE_OK) {
        sqlite3_stmt* stmt = NULL;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM starts", -1, &stmt, NULL) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            starts = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        /* The preference store asks for WAL; record what the browser's file system gives. */
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, NULL) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            report_text("journalMode", (const char*)sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    } else {
        report_text("sqliteError", error ? error : (db ? sqlite3_errmsg(db) : "cannot open"));
    }
    sqlite3_free(error);
    sqlite3_close(db);
    report_number("starts", starts);

    char line[64];
    snprintf(line, sizeof line, "Start number %d", starts);
    SDL_Color ink = {40, 40, 90, 255};
    if (font) status = render_text(line, ink);

    EM_ASM({
        FS.syncfs(false, function(err) { window.smoke.idbfsSaved = err ? String(err) : true; });
    });
    dbChecked = 1;
}

/* Touch reaches SDL as finger events (and as mouse events marked SDL_TOUCH_MOUSEID); the
 * counts tell the browser test what a tap and a two-finger touch turn into. */
static void take_events(void) {
    SDL_Event e;
    int changed = 0;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_FINGERDOWN) {
            ++fingerDowns;
            if (++fingersDown > mostFingers) mostFingers = fingersDown;
            changed = 1;
        } else if (e.type == SDL_FINGERUP) {
            if (fingersDown > 0) --fingersDown;
            changed = 1;
        } else if (e.type == SDL_MOUSEBUTTONDOWN) {
            if (e.button.which == SDL_TOUCH_MOUSEID) ++touchMouseDowns;
            else ++mouseDowns;
            changed = 1;
        }
    }
    if (!changed) return;
    report_number("fingerDowns", fingerDowns);
    report_number("fingersDown", fingersDown);
    report_number("mostFingers", mostFingers);
    report_number("touchMouseDowns", touchMouseDowns);
    report_number("mouseDowns", mouseDowns);
}

static void frame(void) {
    take_events();
    SDL_SetRenderDrawColor(renderer, 250, 236, 200, 255);
    SDL_RenderClear(renderer);
    draw_texture(png, 20, 20, 160);
    draw_texture(svg, 200, 20, 160);
    draw_texture(text, 20, 200, 0);
    draw_texture(status, 20, 260, 0);
    SDL_RenderPresent(renderer);
    ++frames;
    /* The test waits for a frame drawn after the database was checked. */
    if (dbChecked) report_number("frames", frames);
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        report_text("fatal", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kWidth, kHeight, SDL_WINDOW_SHOWN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        report_text("fatal", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) report_text("renderer", info.name);

    IMG_Init(IMG_INIT_PNG);
    png = load_picture("/assets/ladybird.png", "pngWidth");
    svg = load_picture("/assets/candy.svg", "svgWidth");

    if (TTF_Init() == 0 && (font = TTF_OpenFont("/assets/Andika-Regular.ttf", 32)) != NULL) {
        SDL_Color ink = {20, 60, 20, 255};
        text = render_text("7 \xC3\x97 8 = 56", ink);
        report_number("textWidth", 0);
        if (text) {
            int w = 0;
            SDL_QueryTexture(text, NULL, NULL, &w, NULL);
            report_number("textWidth", w);
        }
    } else {
        report_text("textWidth", TTF_GetError());
    }

    /* Browsers start audio suspended until the first touch; loading works regardless. */
    report_text("stage", "audio");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
        report_text("stage", "ogg");
        Mix_Chunk* chunk = Mix_LoadWAV("/assets/correct_answer_1.ogg");
        report_number("oggBytes", chunk ? (double)chunk->alen : 0);
        if (!chunk) report_text("oggError", Mix_GetError());
    } else {
        report_text("oggError", Mix_GetError());
    }

    /* IndexedDB is read asynchronously; the database is opened once it is in /data. */
    report_text("stage", "idbfs");
    EM_ASM({
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        FS.syncfs(true, function(err) { Module.ccall('smoke_data_ready', null, ['number'], [err ? 1 : 0]); });
    });

    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
