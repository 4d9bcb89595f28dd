# Unit tests of src/widgets: text fitting, grid boxes, buttons, banners, alerts, the screen
# lift, the text input area and the palette.
vexla_add_test(widget_tests
  ${CMAKE_CURRENT_LIST_DIR}/TextBreakingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineBreakSearchTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridCellLayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridBoxTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFittingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertAndLiftTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextInputAreaTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaletteTests.cpp
)
target_compile_definitions(widget_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  VEXLA_GAME_TEXTS="${CMAKE_CURRENT_LIST_DIR}/fixtures/game_texts.tsv"
  VEXLA_GAME_TEXTS_BROKEN="${CMAKE_CURRENT_LIST_DIR}/fixtures/game_texts_broken.tsv")
