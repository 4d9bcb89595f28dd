# Unit tests of src/quizview.
vexla_add_test(quizview_keys_tests
  ${CMAKE_CURRENT_LIST_DIR}/KeypadTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadHolderTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizViewTests.cpp
)
