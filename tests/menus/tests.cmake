# Tests of the menus: navigation, the shared frame, table select.
vexla_add_test(menus_tests
  ${CMAKE_CURRENT_LIST_DIR}/GameMenuViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSelectViewTests.cpp
)
