/*
 * Adds the size, tap, expect-log and expect-readable-text verbs to a script driver and listens to
 * the log for as long as the object lives. Log lines pass through a sink that the constructor puts
 * in front of the previous one: Take matches a line as it arrives, and ExpectLog later reads the
 * result and arms the next check. Taps go in as touch events, with one frame after the press and
 * one after the release. A failed expect verb also sets a flag that tells a failed check from a
 * broken script.
 */
#include "app/LayoutVerbs.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MenuVerbs.h"
#include "app/Parse.h"
#include "app/TextSizes.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace vexla::app {
namespace {

std::string Quote(std::string_view v) { return "'" + std::string(v) + "'"; }

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        // Blanks at the end of the text leave end equal to i; this test keeps them from adding an
        // empty word.
        if (end > i) out.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

bool IsPosition(const std::vector<std::string>& words) {
    return words.size() == 2 && ParseReal(words[0]) && ParseReal(words[1]);
}

std::optional<std::string> CheckTapTarget(std::string_view text) {
    const auto words = Words(text);
    // A lone word passes as an identifier even when it is a number, while two words must both be
    // numbers: "0.5 0.2" passes, "0.5 x" and an empty text do not.
    if (words.size() == 1 || IsPosition(words)) return std::nullopt;
    return Quote(text) + " is neither a UI identifier nor a position X Y";
}

}  // namespace

// The sink and three of the verbs hold this pointer, so the object must outlive any script run on
// the driver.
LayoutVerbs::LayoutVerbs(ScriptDriver& d) : driver(d) {
    // SetLogSink returns the sink it replaces, so setting an empty one is how the current sink is
    // fetched.
    previous = SetLogSink(nullptr);
    SetLogSink([this, prev = previous](LogLevel level, std::string_view line) {
        Take(line);
        // With no earlier sink the line would end here, so it is printed to stderr instead, by
        // length because a string_view need not end in a NUL.
        if (prev) prev(level, line);
        else std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "",
                          static_cast<int>(line.size()), line.data());
    });

    driver.RegisterVerb("size", ScriptDriver::SizeArgs(), [](ScriptContext& ctx) {
        if (!ScriptDriver::Resize(ctx)) return false;
        // The frame in which the screen manager sees the new size.
        ctx.Driver().Tick();
        return true;
    });

    driver.RegisterVerb("tap", {{"ID | X Y", ArgKind::Text, CheckTapTarget}}, [this](ScriptContext& ctx) {
        const auto words = Words(ctx.Word(0));
        // CheckTapTarget lets through one word or a position, so whatever is not a position here
        // is a single identifier.
        if (!IsPosition(words)) return TapElement(ctx, words.at(0));
        if (driver.TouchDown()) return ctx.Fail("tap: the finger is already down (release it first)");
        const Vec2 at = driver.RelativeToPixel({static_cast<float>(*ParseReal(words[0])), static_cast<float>(*ParseReal(words[1]))});
        ctx.Host().InjectTouch({TouchEvent::Phase::Began, ScriptDriver::kTouchId, at});
        driver.Tick();
        ctx.Host().InjectTouch({TouchEvent::Phase::Ended, ScriptDriver::kTouchId, at});
        driver.Tick();
        return true;
    });

    driver.RegisterVerb("expect-log", {{"TEXT", ArgKind::Text, {}}}, [this](ScriptContext& ctx) { return ExpectLog(ctx); });

    driver.RegisterVerb("expect-readable-text",
                        {{"INCHES", ArgKind::NonNegative, {}}, {"EXCEPT | ...", ArgKind::Text, {}, true}},
                        [this](ScriptContext& ctx) { return ExpectReadableText(ctx); });
}

// Puts back the sink found at construction, whatever is installed by now, so sinks set later must
// be removed first.
LayoutVerbs::~LayoutVerbs() { SetLogSink(previous); }

bool LayoutVerbs::TapElement(ScriptContext& ctx, const std::string& id) {
    if (ctx.Driver().TouchDown()) return ctx.Fail("tap: the finger is already down (release it first)");
    ClickArea* area = nullptr;
    // The menus' own ids are tried first and never fall back to the registry.
    if (IsMenuTapTarget(id)) {
        // The menus' own driver ids ("table:7") for buttons without a registry identifier.
        std::string problem;
        area = FindMenuTapTarget(id, &problem);
        if (!area) return ctx.Fail("tap: " + problem);
    } else {
        UIRegistry* registry = UIRegistry::instance;
        UIRegistryElement* element = registry ? registry->GetElement(id) : nullptr;
        if (!element) return ctx.Fail("tap: no UI element is registered under " + Quote(id));
        Node& node = element->GetNode();
        area = node.GetComponent<ClickArea>();
        // A click area on the element's own node wins over one further down.
        if (!area) area = node.GetComponentInChildren<ClickArea>();
        if (!area) return ctx.Fail("tap: the UI element " + Quote(id) + " has no click area");
    }
    Camera* camera = ctx.GetScene().MainCamera();
    if (!camera) return ctx.Fail("tap: the scene has no camera");

    // Worked out once, before the press: the release lands on the same pixel even if the element
    // moves in between.
    const Vec2 at = camera->WorldToScreen(area->WorldCentre());
    ctx.Host().InjectTouch({TouchEvent::Phase::Began, ScriptDriver::kTouchId, at});
    ctx.Driver().Tick();
    ctx.Host().InjectTouch({TouchEvent::Phase::Ended, ScriptDriver::kTouchId, at});
    ctx.Driver().Tick();
    return true;
}

bool LayoutVerbs::ExpectReadableText(ScriptContext& ctx) {
    const float floor = static_cast<float>(ctx.Number(0));
    // Texts for a grown-up (the version line, say), by how they begin, between " | ".
    std::vector<std::string> except;
    if (ctx.ArgCount() > 1) {
        const std::string& list = ctx.Word(1);
        // For "v1 | Beta" (9 characters) the pieces are cut at 3 and at 9, the end of the list; at
        // then becomes 10 and the loop stops.
        for (size_t at = 0; at <= list.size();) {
            const size_t bar = std::min(list.find('|', at), list.size());
            std::string piece = list.substr(at, bar - at);
            piece.erase(0, piece.find_first_not_of(' '));
            piece.erase(piece.find_last_not_of(' ') + 1);
            // An empty exception would be a prefix of every text and so switch the whole check
            // off.
            if (!piece.empty()) except.push_back(piece);
            at = bar + 1;
        }
    }
    std::string small;
    for (const DrawnTextSize& drawn : DrawnTextSizes(ctx.GetScene())) {
        const bool forGrownUps = std::any_of(except.begin(), except.end(),
                                             [&](const std::string& e) { return drawn.text.rfind(e, 0) == 0; });
        char line[160];
        std::snprintf(line, sizeof line, "%.3f in (capitals %.1f px)", drawn.capInches, drawn.capPixels);
        std::string oneLine = drawn.text;
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        Log("Text " + Quote(oneLine) + " drawn " + line + (forGrownUps ? " (for grown-ups)" : ""));
        // Small texts are gathered rather than failing at the first, so one run names them all. A
        // text exactly at the limit passes.
        if (!forGrownUps && drawn.capInches < floor) small += "\n  " + Quote(oneLine) + ": " + line;
    }
    if (small.empty()) return true;
    expectationFailed = true;
    // Five characters of the number are shown: 0.08 becomes "0.080000" and then "0.080".
    return ctx.Fail("expect-readable-text: texts with capitals under " + std::to_string(floor).substr(0, 5) + " in:" + small);
}

void LayoutVerbs::Take(std::string_view line) {
    ++linesSinceCheck;
    // The script is searched for the next expect-log once per script generation, not for each
    // line.
    if (awaitedFor != driver.ScriptGeneration()) {
        awaited = driver.NextArgumentOf("expect-log");
        awaitedFor = driver.ScriptGeneration();
    }
    // After the first match the search is skipped, and the lines are merely counted.
    if (awaited && !awaitedFound && line.find(*awaited) != std::string_view::npos) awaitedFound = true;
}

// A line counts for one check only: with expect-log A followed by expect-log B, a line with B that
// arrives before the first check does not satisfy the second.
bool LayoutVerbs::ExpectLog(ScriptContext& ctx) {
    const std::string& text = ctx.Word(0);
    // The lines since the last check were matched against this text as they came (unless
    // a new script was loaded meanwhile, whose first check this is).
    const bool found = awaitedFor == driver.ScriptGeneration() && awaited == text && awaitedFound;
    // Kept for the failure message, since the count restarts here whether the check passes or
    // fails.
    const size_t seen = linesSinceCheck;
    linesSinceCheck = 0;
    awaitedFound = false;
    awaited = driver.NextArgumentOf("expect-log");
    awaitedFor = driver.ScriptGeneration();
    if (found) return true;
    expectationFailed = true;
    return ctx.Fail("expect-log: no log line since the last expect-log contains " + Quote(text) + " (" +
                    std::to_string(seen) + " lines since then)");
}

}  // namespace vexla::app
