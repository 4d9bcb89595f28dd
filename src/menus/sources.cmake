# Sources of src/menus, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameMenuView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMenuViewID.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuSceneValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PerformanceTracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackSelectTile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackSelectView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageTurnArrow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSelectButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSelectView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TesterModeActivationButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopBannerButton.cpp
)
