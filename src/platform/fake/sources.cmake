# Sources of src/platform/fake, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FakePlatform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeAnalyticsService.cpp
)
