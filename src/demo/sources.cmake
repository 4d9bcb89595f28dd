# Sources of src/demo, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StickerTileDemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetDemo.cpp
)
