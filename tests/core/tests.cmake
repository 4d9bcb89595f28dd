# Tests of the core services: event bus, game flow, math tools, scene values and stored values.
vexla_add_test(core_tests
  ${CMAKE_CURRENT_LIST_DIR}/EventManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantiateTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathToolsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneValuesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredValuesTests.cpp
)
