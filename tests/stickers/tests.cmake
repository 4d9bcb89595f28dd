# Tests of src/stickers, listed by hand.
vexla_add_test(sticker_tests
  ${CMAKE_CURRENT_LIST_DIR}/ShippedStickerCollectionTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerAwardTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerCollectionManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerCollectionSourceTests.cpp
)
