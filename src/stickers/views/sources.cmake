# Sources of src/stickers/views, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CompoundStickerTile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerGalleryItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerGalleryView.cpp
)
