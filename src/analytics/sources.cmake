# Sources of src/analytics, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ABTestManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ABTestSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsSceneValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromoCodeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizAnalyticsTrackingState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizEngineValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpecialUserType.cpp
)
