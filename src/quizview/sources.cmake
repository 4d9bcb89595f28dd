# Sources of src/quizview, listed by hand:
#   target_sources(${VEXLA_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Name.cpp)
# The quiz screen's input: quiz view, keypad, keypad holder, answer box, timer, "I don't know".
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnswerBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IDontKnowButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerBox.cpp
)
