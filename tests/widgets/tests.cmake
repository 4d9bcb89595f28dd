# Unit tests of src/widgets: text fitting, grid boxes, buttons, banners, alerts, the screen
# lift, the text input area and the palette.
vexla_add_test(widget_tests
  ${CMAKE_CURRENT_LIST_DIR}/TextBreakingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridCellLayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridBoxTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFittingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertAndLiftTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextInputAreaTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaletteTests.cpp
)
target_compile_definitions(widget_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets")

# The widget showcase renders in portrait and landscape on three screens (the pictures
# are for looking at by eye: build/tests/widget_screenshots/).
add_test(NAME widget_screenshots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/widget_screenshots.sh $<TARGET_FILE:vexla-headless>
          ${CMAKE_CURRENT_BINARY_DIR}/widget_screenshots)
set_tests_properties(widget_screenshots PROPERTIES TIMEOUT 120
  ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
