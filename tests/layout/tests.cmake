# Screen spaces, grids, the component base and the fitting components.
vexla_add_test(layout_tests
  ${CMAKE_CURRENT_LIST_DIR}/CustomBehaviourTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FittingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenManagerTests.cpp
)
