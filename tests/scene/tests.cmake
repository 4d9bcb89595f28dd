# The registries, the main scene and its sounds.
vexla_add_test(scene_tests
  ${CMAKE_CURRENT_LIST_DIR}/RegistryTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBuilderTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundAssetsTests.cpp
)
