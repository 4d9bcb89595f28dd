# Sources of src/menus, listed by hand:
#   target_sources(${VEXLA_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Name.cpp)
