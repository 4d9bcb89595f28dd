# Sources of src/core, listed by hand.
target_sources(vexla_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathTools.cpp
)
