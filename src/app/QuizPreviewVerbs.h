#pragma once
// The headless driver's verbs that put the progress bar and the Talk-and-Learn view on the
// screen by hand, as the quiz view does during a quiz, so that both can be looked at and
// tapped on their own:
//   show-progress-bar     clones the progress bar view (when none is on screen)
//   show-talk-and-learn   opens the Talk-and-Learn view for the Talk-and-Learn question
//                         being asked (answer one wrong first), with its opening prompt
//   fly-letters TEXT      sends the letters of TEXT flying to the progress bar from the
//                         middle of the screen, as a right answer does
namespace vexla::app {

class ScriptDriver;

void RegisterQuizPreviewVerbs(ScriptDriver& driver);

}  // namespace vexla::app
