/*
 * Adds script verbs that press, move and lift two fingers together, and one that shows the sticker
 * tile demo. The three finger verbs share one TwoFingers record, whose down flag enforces their
 * order: press2, any number of move2, then release2. Positions are turned into pixels, kept in the
 * record and injected as one touch event per finger before frames run.
 */
#include "app/TwoFingerVerbs.h"

#include <memory>

#include "app/ScriptDriver.h"
#include "demo/StickerTileDemo.h"

namespace vexla::app {

namespace {

// The two fingers' touch ids, after the one finger of press / tap.
constexpr int kFirstId = ScriptDriver::kTouchId + 1;
constexpr int kSecondId = ScriptDriver::kTouchId + 2;

struct TwoFingers {
    bool down = false;
    Vec2 pixels[2];
};

// The arguments arrive as X1 Y1 X2 Y2, so finger i reads numbers 2i and 2i+1: the second finger
// takes 2 and 3.
void ReadPixels(ScriptContext& ctx, TwoFingers& fingers) {
    for (size_t i = 0; i < 2; ++i) {
        const Vec2 relative{static_cast<float>(ctx.Number(2 * i)), static_cast<float>(ctx.Number(2 * i + 1))};
        fingers.pixels[i] = ctx.Driver().RelativeToPixel(relative);
    }
}

void Inject(ScriptContext& ctx, TouchEvent::Phase phase, const TwoFingers& fingers) {
    ctx.Host().InjectTouch({phase, kFirstId, fingers.pixels[0]});
    ctx.Host().InjectTouch({phase, kSecondId, fingers.pixels[1]});
}

}  // namespace

void RegisterTwoFingerVerbs(ScriptDriver& driver) {
    // Each finger verb's lambda copies this pointer, so the record outlives this function.
    auto fingers = std::make_shared<TwoFingers>();
    const std::vector<ArgSpec> positions = {{"X1", ArgKind::Number, {}},
                                            {"Y1", ArgKind::Number, {}},
                                            {"X2", ArgKind::Number, {}},
                                            {"Y2", ArgKind::Number, {}}};

    driver.RegisterVerb("press2", positions, [fingers](ScriptContext& ctx) {
        // Both checks come before ReadPixels, so a refused press2 leaves the record as it was.
        if (fingers->down) return ctx.Fail("press2: two fingers are already down (release2 first)");
        if (ctx.Driver().TouchDown()) return ctx.Fail("press2: the finger of press is down (release it first)");
        ReadPixels(ctx, *fingers);
        fingers->down = true;
        Inject(ctx, TouchEvent::Phase::Began, *fingers);
        ctx.Driver().Tick(2);
        return true;
    });
    driver.RegisterVerb("move2", positions, [fingers](ScriptContext& ctx) {
        if (!fingers->down) return ctx.Fail("move2: no two fingers are down (press2 first)");
        ReadPixels(ctx, *fingers);
        Inject(ctx, TouchEvent::Phase::Moved, *fingers);
        ctx.Driver().Tick();
        return true;
    });
    driver.RegisterVerb("release2", {}, [fingers](ScriptContext& ctx) {
        if (!fingers->down) return ctx.Fail("release2: no two fingers are down (press2 first)");
        fingers->down = false;
        // Takes no positions: the fingers lift where the last press2 or move2 put them.
        Inject(ctx, TouchEvent::Phase::Ended, *fingers);
        ctx.Driver().Tick();
        return true;
    });

    driver.RegisterVerb("show-sticker-tiles", {}, [](ScriptContext& ctx) {
        if (BuildStickerTileDemo(ctx.GetScene()).tiles.empty())
            return ctx.Fail("show-sticker-tiles: the scene cannot build sticker tiles");
        ctx.Driver().Tick();
        return true;
    });
}

}  // namespace vexla::app
