# Sources of src/stickers, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StickerCollectionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerCollectionSaveData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerCollectionSource.cpp
)
