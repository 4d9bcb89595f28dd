# Tests of the quiz engine: tables and questions, learning states, damaged stored values,
# whole quizzes, the quiz scene values and the driving helpers.
vexla_add_test(quiz_tests
  ${CMAKE_CURRENT_LIST_DIR}/DamagedStoredValuesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LearningStateTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizDrivingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizFlowTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizSceneValuesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TablesAndQuestionsTests.cpp
)
# The game's assets, for running the program outside ctest too.
target_compile_definitions(quiz_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets")
