# Sources of src/widgets, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AlertOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssignGridBoxSprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackingBoxBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasicButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompareLengthOfFirstLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FitTextToScreenSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FitTextToScreenSizeWithLineBreaks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FitTextToUnitSizeWithLineBreaks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridBoxHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridCellLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NineCellSprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RespondToClick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBreaking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBreakingSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFitting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextInputArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMeasureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewsContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewsContainerLift.cpp
)
