# The installed tree: `cmake --install` into a temporary folder, then checks from outside.
add_test(NAME install_tree
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(install_tree PROPERTIES TIMEOUT 120)
