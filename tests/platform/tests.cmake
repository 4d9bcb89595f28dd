# Tests of the engine layer (src/platform and the scripted machine).
vexla_add_test(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/LifecycleTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawableTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawListTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePacingTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServicesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8Tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeFilesTests.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/web/tests.cmake)
