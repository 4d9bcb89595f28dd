# Unit tests of src/quizview: the progress bar and its particles, the Talk-and-Learn view.
vexla_add_test(quizview_tal_tests
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBarTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TalkAndLearnViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizWiringTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchSizeTests.cpp
)

# A lesson tapped through in the headless driver, with and without the sentence's file.
add_test(NAME talk_and_learn_driver
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/talk_and_learn_driver.sh $<TARGET_FILE:vexla-headless>
          ${PROJECT_SOURCE_DIR}/assets ${CMAKE_CURRENT_BINARY_DIR}/talk_and_learn_screenshots)
set_tests_properties(talk_and_learn_driver PROPERTIES TIMEOUT 120)
# Unit tests of src/quizview.
vexla_add_test(quizview_keys_tests
  ${CMAKE_CURRENT_LIST_DIR}/KeypadTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeypadHolderTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizViewTests.cpp
)
target_compile_definitions(quizview_keys_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets")
# Without $VEXLA_ASSETS, or with a folder that lacks the keypad file: a clear failure, no crash.
add_test(NAME quizview_keys_tests_without_assets
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/keys_tests_without_assets.sh $<TARGET_FILE:quizview_keys_tests>)

# A whole quiz of mixed answers tapped through in the headless driver, to its end.
add_test(NAME whole_quiz_driver
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/whole_quiz_driver.sh $<TARGET_FILE:vexla-headless>
          ${PROJECT_SOURCE_DIR}/assets ${CMAKE_CURRENT_BINARY_DIR}/whole_quiz_screenshots)
set_tests_properties(whole_quiz_driver PROPERTIES TIMEOUT 120)

# The same quiz played by tapping and by the events the taps fire stores and reports the same.
add_test(NAME taps_equal_events
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/taps_equal_events.sh $<TARGET_FILE:vexla-headless>
          ${PROJECT_SOURCE_DIR}/assets)
set_tests_properties(taps_equal_events PROPERTIES TIMEOUT 180)
