# The registries, the main scene and the headless driver's layout verbs.
vexla_add_test(scene_tests
  ${CMAKE_CURRENT_LIST_DIR}/LayoutVerbsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistryTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBuilderTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundAssetsTests.cpp
)
target_link_libraries(scene_tests PRIVATE vexla_app)
