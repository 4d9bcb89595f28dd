#pragma once
// Script verbs of the screen and the UI registry:
//   size W H        resizes the screen and runs one frame, in which the screen manager
//                   notices the change and fires "OnScreenResize", as on a rotation
//   tap ID          presses and releases the centre of the click area of the UI element
//                   registered under ID (tap X Y still taps a relative position)
//   expect-log TEXT fails the run unless a log line since the last expect-log (or since
//                   the start) contains TEXT
//   expect-readable-text INCHES [EXCEPT | ...]
//                   logs how tall every text on screen is drawn and fails the run when the
//                   capitals of one are under INCHES, unless it begins with one of the texts
//                   after the number (between " | "; texts for a grown-up)
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ScriptDriver.h"
#include "platform/Log.h"

namespace vexla::app {

class LayoutVerbs {
public:
    // Registers the verbs and collects log lines from now on (still passing them on).
    explicit LayoutVerbs(ScriptDriver& driver);
    ~LayoutVerbs();
    LayoutVerbs(const LayoutVerbs&) = delete;
    LayoutVerbs& operator=(const LayoutVerbs&) = delete;

    // True once an expect-log found nothing or an expect-readable-text found a text too
    // small: the run failed a check (exit code 1) rather than being a broken script.
    bool ExpectationFailed() const { return expectationFailed; }

private:
    bool ExpectLog(ScriptContext& ctx);
    bool ExpectReadableText(ScriptContext& ctx);
    bool TapElement(ScriptContext& ctx, const std::string& id);
    void Take(std::string_view line);

    // No lines are kept: each line is matched against the text of the next expect-log as
    // it arrives, since that is the only check the line can still satisfy. So a long run
    // holds one flag and a count, however much it logs.
    ScriptDriver& driver;
    std::optional<std::string> awaited;  // the next expect-log's text
    int awaitedFor = -1;                 // the script generation `awaited` was found for
    bool awaitedFound = false;
    size_t linesSinceCheck = 0;
    LogSink previous;
    bool expectationFailed = false;
};

}  // namespace vexla::app
