#pragma once
// Answers an outside tester's questions about the running game in plain text, the way the
// headless driver finds its targets, so that a test driving the real window (the browser
// tests, through the page) can tap what a child would see:
//   rect ID      the click area of the UI element ID (or a menu target: table:7, pack:space) as
//                "x y w h" in screen pixels, y from the bottom; "" when there is none
//   keys right   the centres of the keypad keys that type the right answer, "x y" per line,
//                once the keypad has slid in; "" when there is no settled keypad
//   touches      the fingers down now, "x y" per line in screen pixels, y from the bottom
//   menu         the menu view shown (TITLE, TABLE_SELECT, ...)
//   closeup      "ZOOM TURN" of the sticker shown in close-up (its zoom on top of the
//                close-up's own size, its turn in degrees); "" when none is
//   quiz         "FILL CAPACITY COMPLETED": the progress bar and the quizzes completed
//   start-quiz   starts a quiz at once, as the driver's start-quiz does: "started", or
//                "error: why"
//   prefs        every stored key and value, a "key<TAB>value" line each
#include <string>

#include "platform/Scene.h"

namespace vexla::app {

std::string AnswerScreenProbe(Scene& scene, const std::string& query);

}  // namespace vexla::app
