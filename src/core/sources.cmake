# Sources of src/core, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Instantiate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathTools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioInstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColourManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefabManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundCueReference.cpp
)
