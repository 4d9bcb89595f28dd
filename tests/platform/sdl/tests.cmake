# Tests of the SDL machine, run headless on SDL's dummy video and sound drivers.
add_executable(sdl_tests
  ${CMAKE_CURRENT_LIST_DIR}/RendererChoiceTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAlsaMessagesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlDetailTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlPlatformTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedPicturesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedSpritesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedSoundsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundMixerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SvgBandsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowGeometryTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTextsWithTheFontTests.cpp
)
target_link_libraries(sdl_tests PRIVATE vexla_sdl vexla_store nlohmann_json::nlohmann_json GTest::gtest_main)
# The banded SVG rasteriser is compared with SDL_image drawing the picture whole.
target_link_libraries(sdl_tests PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
target_include_directories(sdl_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# The tests pick SDL's dummy drivers themselves (gtest_discover_tests passes only one
# environment variable through); the assets folder comes in at build time.
target_compile_definitions(sdl_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  VEXLA_GAME_TEXTS="${PROJECT_SOURCE_DIR}/tests/widgets/fixtures/game_texts.tsv")
# The line breakers, measured with the game's font.
target_link_libraries(sdl_tests PRIVATE vexla_widgets)
gtest_discover_tests(sdl_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")

# The game's gallery in the headless driver, frames drawn in part against frames drawn
# whole, on the six screens of the menu tests and the default window (a minute or so each).
add_executable(gallery_frames_tests ${CMAKE_CURRENT_LIST_DIR}/GalleryFramesTests.cpp)
target_link_libraries(gallery_frames_tests PRIVATE vexla_sdl vexla_store GTest::gtest_main)
target_include_directories(gallery_frames_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(gallery_frames_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  VEXLA_HEADLESS="$<TARGET_FILE:vexla-headless>" VEXLA_TEST_OUTPUT="${CMAKE_BINARY_DIR}/tests/gallery_frames")
add_dependencies(gallery_frames_tests vexla-headless)
gtest_discover_tests(gallery_frames_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
