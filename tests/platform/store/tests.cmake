# Tests of the SQLite preference store. They need only the store and the logger, so they
# link vexla_store alone rather than the game and the fake platform.
add_executable(store_tests
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseImageTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFolderLockTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqlitePreferenceStoreTests.cpp
)
target_link_libraries(store_tests PRIVATE vexla_store SQLite::SQLite3 GTest::gtest_main)
target_include_directories(store_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
gtest_discover_tests(store_tests DISCOVERY_TIMEOUT 60)
