# Tests of the SDL machine, run headless on SDL's dummy video and sound drivers.
add_executable(sdl_tests
  ${CMAKE_CURRENT_LIST_DIR}/SdlDetailTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlPlatformTests.cpp
)
target_link_libraries(sdl_tests PRIVATE vexla_sdl GTest::gtest_main)
gtest_discover_tests(sdl_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
