# Tests of the menus: navigation, the shared frame, table select, pack select.
vexla_add_test(menus_tests
  ${CMAKE_CURRENT_LIST_DIR}/GameMenuViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuSceneValuesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OverlayViewsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedPagesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackSelectViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSelectViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TesterModeTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchSizeTests.cpp
)

# The menus by touch on six screens, with the screen views in the outbox (the pictures are
# for looking at by eye: build/tests/menu_screenshots/).
add_test(NAME menu_screenshots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_screenshots.sh $<TARGET_FILE:vexla-headless>
          ${CMAKE_CURRENT_BINARY_DIR}/menu_screenshots)
set_tests_properties(menu_screenshots PROPERTIES TIMEOUT 600
  ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")

# The feedback and school-code overlays by touch on the same six screens, with the screen
# views in the outbox and the typed school code in the store (the pictures are for looking
# at by eye: build/tests/overlay_screenshots/).
add_test(NAME overlay_screenshots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/overlay_screenshots.sh $<TARGET_FILE:vexla-headless>
          ${CMAKE_CURRENT_BINARY_DIR}/overlay_screenshots)
set_tests_properties(overlay_screenshots PROPERTIES TIMEOUT 600
  ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")

# How tall every text a child reads is drawn, in inches, on the same six screens and the
# default window (the sizes of every text are in build/tests/readable_text/*.log).
add_test(NAME readable_text
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/readable_text.sh $<TARGET_FILE:vexla-headless>
          ${CMAKE_CURRENT_BINARY_DIR}/readable_text)
set_tests_properties(readable_text PROPERTIES TIMEOUT 600
  ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
