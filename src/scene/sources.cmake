# Sources of src/scene, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/LayoutTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/MenuTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/ObjectTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/StickerTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/QuizTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/WidgetTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/TalkAndLearnTemplates.cpp
)
