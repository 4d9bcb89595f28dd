# Unit tests of src/stickers/views: the sticker tile, the close-up's gesture and the gallery.
vexla_add_test(sticker_view_tests
  ${CMAKE_CURRENT_LIST_DIR}/CompoundStickerTileTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerGalleryItemTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerGalleryViewTests.cpp
)
