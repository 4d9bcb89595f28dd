#pragma once
// The headless driver's two-finger verbs (X, Y relative screen positions, as for press):
//   press2 X1 Y1 X2 Y2  puts two fingers down, then runs two frames (a gesture begins in one
//                       frame and takes the fingers' start positions in the next)
//   move2 X1 Y1 X2 Y2   moves both fingers, then runs one frame
//   release2            lifts both fingers, then runs one frame
//   show-sticker-tiles  shows sticker tiles in their states and one in the close-up, to
//                       look at and to pinch
namespace vexla::app {

class ScriptDriver;

void RegisterTwoFingerVerbs(ScriptDriver& driver);

}  // namespace vexla::app
