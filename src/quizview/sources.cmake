# Sources of src/quizview, listed by hand:
#   target_sources(${VEXLA_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Name.cpp)
# The progress bar, its letter particles and the Talk-and-Learn view.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.cpp ${CMAKE_CURRENT_LIST_DIR}/ProgressBarView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextParticle.cpp ${CMAKE_CURRENT_LIST_DIR}/TextParticleGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TalkAndLearnView.cpp ${CMAKE_CURRENT_LIST_DIR}/TalkAndLearnInstructionsBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TalkAndLearnBottomBar.cpp ${CMAKE_CURRENT_LIST_DIR}/TalkAndLearnVisualHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TalkAndLearnTimer.cpp)
# The quiz screen's input: quiz view, keypad, keypad holder, answer box, timer, "I don't know".
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnswerBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerBox.cpp
)
