# Unit tests of src/quizview: the progress bar and its particles, the Talk-and-Learn view.
vexla_add_test(quizview_tal_tests
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBarTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TalkAndLearnViewTests.cpp
)
