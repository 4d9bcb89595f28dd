# The window program walked through by mouse and keyboard on a virtual display; the
# screenshots of each step stay in the build folder (window-walk/).
add_test(NAME desktop_window_walk
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_walk.sh $<TARGET_FILE:vexla-tables>
                 $<TARGET_FILE:vexla-headless> ${CMAKE_BINARY_DIR}/window-walk)
set_tests_properties(desktop_window_walk PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77
                     ENVIRONMENT "VEXLA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
