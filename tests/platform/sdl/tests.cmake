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
