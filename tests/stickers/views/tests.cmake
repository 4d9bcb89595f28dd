# Unit tests of src/stickers/views: the sticker tile and the close-up's gesture.
vexla_add_test(sticker_view_tests
  ${CMAKE_CURRENT_LIST_DIR}/CompoundStickerTileTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerGalleryItemTests.cpp
)
