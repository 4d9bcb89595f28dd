# Sources of src/scene, listed by hand.
target_sources(vexla_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/LayoutTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/ObjectTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/WidgetTemplates.cpp
)
