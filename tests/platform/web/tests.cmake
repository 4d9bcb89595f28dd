# Tests of the browser build's pieces that also build on the desktop.
vexla_add_test(platform_web_tests
  ${CMAKE_CURRENT_LIST_DIR}/CharconvCompatTests.cpp
)
