#include "app/WidgetVerbs.h"

#include "app/ScriptDriver.h"
#include "platform/Utf8.h"
#include "platform/fake/FakePlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "widgets/TextInputArea.h"
#include "demo/WidgetDemo.h"

namespace vexla::app {

namespace {

// On failure it has already reported the error under the verb's name, so callers just return
// false.
bool KeyboardOpen(ScriptContext& ctx, const char* verb) {
    if (ctx.GetPlatform().Keyboard().IsActive()) return true;
    return ctx.Fail(std::string(verb) + ": no on-screen keyboard is open (touch a text input first)");
}

// The SDL machine takes keys and text as its window would; the fake one as a test would.
bool Key(ScriptContext& ctx, const char* verb, const char* keyName) {
    if (!KeyboardOpen(ctx, verb)) return false;
    Platform& p = ctx.GetPlatform();
    if (auto* sdl = dynamic_cast<SdlPlatform*>(&p)) {
        sdl->InjectKey(keyName);
    } else if (auto* fake = dynamic_cast<FakePlatform*>(&p)) {
        // The fake keyboard is told the outcome, not the key: Return confirms and any other name
        // cancels, so a further key would need its own branch.
        if (std::string_view(keyName) == "Return") fake->keyboard.Confirm();
        else fake->keyboard.Cancel();
    } else {
        return ctx.Fail(std::string(verb) + ": this machine takes no scripted keys");
    }
    ctx.Driver().Tick();
    return true;
}

// A key of the desktop keyboard, whether or not a keyboard is open: the open keyboard takes
// it (Return confirms, Escape closes, Backspace deletes), else the game sees it pressed in
// the next frame, as the keypad's keys ("7", "Backspace", "Return") are.
bool AnyKey(ScriptContext& ctx, const std::string& keyName) {
    Platform& p = ctx.GetPlatform();
    if (auto* sdl = dynamic_cast<SdlPlatform*>(&p)) {
        sdl->InjectKey(keyName);
    } else if (auto* fake = dynamic_cast<FakePlatform*>(&p)) {
        // The fake machine's keyboard takes keys as the SDL one does.
        if (fake->keyboard.IsActive()) {
            if (keyName == "Return" || keyName == "Keypad Enter") fake->keyboard.Confirm();
            else if (keyName == "Escape" || keyName == "AC Back") fake->keyboard.Cancel();
            else if (keyName == "Backspace") fake->keyboard.SetText(DropLastCodePoint(fake->keyboard.Text()));
        } else {
            fake->input.PressKey(keyName);
        }
    } else {
        return ctx.Fail("key: this machine takes no scripted keys");
    }
    ctx.Driver().Tick();
    return true;
}

}  // namespace

void RegisterWidgetVerbs(ScriptDriver& driver) {
    driver.RegisterVerb("text", {{"STRING", ArgKind::Text, {}}}, [](ScriptContext& ctx) {
        if (!KeyboardOpen(ctx, "text")) return false;
        Platform& p = ctx.GetPlatform();
        if (auto* sdl = dynamic_cast<SdlPlatform*>(&p)) sdl->InjectText(ctx.Word(0));
        else if (auto* fake = dynamic_cast<FakePlatform*>(&p)) fake->keyboard.Type(ctx.Word(0));
        else return ctx.Fail("text: this machine takes no scripted text");
        ctx.Driver().Tick();
        return true;
    });
    driver.RegisterVerb("key-return", {}, [](ScriptContext& ctx) { return Key(ctx, "key-return", "Return"); });
    driver.RegisterVerb("key-escape", {}, [](ScriptContext& ctx) { return Key(ctx, "key-escape", "Escape"); });
    driver.RegisterVerb("key", {{"NAME", ArgKind::Text, {}}}, [](ScriptContext& ctx) { return AnyKey(ctx, ctx.Word(0)); });

    driver.RegisterVerb("show-widget-demo", {}, [](ScriptContext& ctx) {
        WidgetDemo demo = BuildWidgetDemo(ctx.GetScene());
        if (!demo.input) return ctx.Fail("show-widget-demo: the scene cannot build the widgets");
        // Let everything slide in, then touch the text input as a child would.
        ctx.Driver().Advance(0.8);
        if (TextInputArea* input = demo.input.Get()) input->ReceiveFocus();
        ctx.Driver().Tick();
        return true;
    });
}

}  // namespace vexla::app
