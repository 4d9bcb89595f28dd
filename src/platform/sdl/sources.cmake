# Sources of src/platform/sdl, listed by hand.
target_sources(${VEXLA_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RendererChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAlsaMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlDetail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlPlatform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlRender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlResources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlSyntheticEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlWindowState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundMixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SvgBands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowGeometry.cpp
)
# dlopen, for reaching libasound's message handler.
target_link_libraries(${VEXLA_TARGET} PRIVATE ${CMAKE_DL_LIBS})
# The frame loop: the desktop's, or in the browser build the page's animation frame and the
# page's services (src/platform/web).
target_sources(${VEXLA_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FrameLoop.cpp)
if(EMSCRIPTEN)
  target_sources(${VEXLA_TARGET} PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/web/WebFrameLoop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web/WebPage.cpp
  )
endif()
