# Unit tests of src/widgets: text fitting, grid boxes, buttons, banners, alerts, the screen
# lift and the text input area.
vexla_add_test(widget_tests
  ${CMAKE_CURRENT_LIST_DIR}/TextBreakingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridBoxLayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridBoxTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertAndLiftTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFittingTests.cpp
)
