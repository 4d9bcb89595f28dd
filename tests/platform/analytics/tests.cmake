# Tests of the JSONL analytics sink. It needs only the engine layer.
add_executable(platform_analytics_tests ${CMAKE_CURRENT_LIST_DIR}/JsonlAnalyticsServiceTests.cpp)
target_link_libraries(platform_analytics_tests PRIVATE vexla_platform GTest::gtest GTest::gtest_main GTest::gmock)
gtest_discover_tests(platform_analytics_tests DISCOVERY_TIMEOUT 60)
