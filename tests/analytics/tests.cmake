# Tests of analytics, A/B tests and promo codes, and of the quiz events in the outbox.
vexla_add_test(analytics_tests
  ${CMAKE_CURRENT_LIST_DIR}/ABTestManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsSceneValuesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromoCodeManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizOutboxTests.cpp
)
# The game's assets, for running the program outside ctest too.
target_compile_definitions(analytics_tests PRIVATE VEXLA_TEST_ASSETS="${PROJECT_SOURCE_DIR}/assets")
