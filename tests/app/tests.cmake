# Tests of the two executables' shared code (options, script driver and its verbs, log
# file, preference dump) on the fake platform, and of the built executables from the outside.
vexla_add_test(app_tests
  ${CMAKE_CURRENT_LIST_DIR}/AppOptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutVerbsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuVerbsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizVerbsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenProbeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallPathsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptDriverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SupportTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TwoFingerVerbsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetVerbsTests.cpp
)
# The keyboard verbs live with the SDL executables' code.
target_link_libraries(app_tests PRIVATE vexla_app_sdl)
target_compile_definitions(app_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets")

# The built executables, from the outside.
add_test(NAME app_cli
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli_test.sh $<TARGET_FILE:vexla-headless> $<TARGET_FILE:vexla-tables>)
set_tests_properties(app_cli PROPERTIES TIMEOUT 120 ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
# The game killed (kill -9), stopped (SIGTERM, SIGINT) between a quiz's last answer and its
# sticker packet: the completion and its award are stored together or not at all.
add_test(NAME app_quiz_end_kill
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/quiz_end_kill_test.sh $<TARGET_FILE:vexla-headless> $<TARGET_FILE:vexla-tables>)
set_tests_properties(app_quiz_end_kill PROPERTIES TIMEOUT 240 ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
# A full disk during play, on a tmpfs (needs root to mount; skipped elsewhere).
add_test(NAME app_full_disk
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/full_disk_test.sh $<TARGET_FILE:vexla-headless> $<TARGET_FILE:vexla-tables>
          ${PROJECT_SOURCE_DIR}/bench/quiz-script.sh)
set_tests_properties(app_full_disk PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
                     ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")

# The game on the SDL machine (dummy video driver) with the SQLite store.
vexla_add_test(app_sdl_tests ${CMAKE_CURRENT_LIST_DIR}/SdlGameHostTest.cpp)
target_link_libraries(app_sdl_tests PRIVATE vexla_app_sdl)

# The window game as the desktop entry starts it, on a virtual display.
add_test(NAME app_desktop COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop_test.sh $<TARGET_FILE:vexla-tables>)
set_tests_properties(app_desktop PROPERTIES TIMEOUT 120 ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
