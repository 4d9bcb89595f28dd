# Playthroughs of the whole game in the headless driver, from start-up, by touch: a child's
# afternoon over a restart, a device turned mid-quiz and mid-lesson, a damaged preference
# database, a disk that fills up mid-quiz (needs root for its tmpfs; skipped elsewhere), and a
# sticker collection that is missing or has a bad byte.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(scenario afternoon rotate damaged-prefs full-disk broken-stickers)
  add_test(NAME e2e_${scenario}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/playthrough_test.py $<TARGET_FILE:vexla-headless> ${scenario})
  set_tests_properties(e2e_${scenario} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets;VEXLA_E2E_SHOTS=${CMAKE_CURRENT_BINARY_DIR}/e2e_screenshots")
endforeach()
