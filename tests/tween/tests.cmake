# Tweens, the tween conductor and the endless rotations.
vexla_add_test(tween_tests
  ${CMAKE_CURRENT_LIST_DIR}/ConductorTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenTests.cpp
)
