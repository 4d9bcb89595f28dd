# Sources of src/quiz, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QuestionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestionManagerAnswers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestionProgressItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizDriving.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizSceneValues.cpp
)
