# Unit tests of src/stickers/views: the sticker tile, the close-up's gesture, the gallery and
# the packet after a quiz.
vexla_add_test(sticker_view_tests
  ${CMAKE_CURRENT_LIST_DIR}/CompoundStickerTileTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerGalleryItemTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerGalleryViewTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerRevealAnimationTests.cpp
)

# A quiz played to its sticker packet in the headless driver: the stickers shown are the ones
# stored and counted by analytics.
add_test(NAME reveal_driver
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/reveal_driver.sh $<TARGET_FILE:vexla-headless>
          ${PROJECT_SOURCE_DIR}/assets ${CMAKE_CURRENT_BINARY_DIR}/reveal_screenshots)
set_tests_properties(reveal_driver PROPERTIES TIMEOUT 120)
