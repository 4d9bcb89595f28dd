# The widget showcase renders in portrait and landscape on three screens (the pictures
# are for looking at by eye: build/tests/widget_screenshots/).
add_test(NAME widget_screenshots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/widget_screenshots.sh $<TARGET_FILE:vexla-headless>
          ${CMAKE_CURRENT_BINARY_DIR}/widget_screenshots)
set_tests_properties(widget_screenshots PROPERTIES TIMEOUT 120
  ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
