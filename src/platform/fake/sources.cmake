# Sources of src/platform/fake, listed by hand.
target_sources(vexla_fake PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FakePlatform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeAnalyticsService.cpp
)
