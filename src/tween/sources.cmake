# Sources of src/tween, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContinuousRotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OscillateRotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tween.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenColour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenConductor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenScale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenZRotation.cpp
)
