# Sources of src/layout, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustomBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnforceRelativeScreenPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FitSpriteToScreenSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FitSpriteToUnitSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InchRelativeAnchorHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LetterboxOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRegistryElement.cpp
)
