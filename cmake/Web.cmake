# The browser build of the game (scripts/build-web.sh): the page, its script and the .wasm
# in ${VEXLA_WEB_PAGE_DIR}, with the assets in three packs. The first pack (everything the
# title screen and the quiz need) loads before the game starts; the sticker pictures and
# the spoken sentences load after the title is drawn, one pack after the other.
set(VEXLA_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the browser build puts its page")
set(web_src ${PROJECT_SOURCE_DIR}/src/platform/sdl/web)
set(assets ${PROJECT_SOURCE_DIR}/assets)
find_program(VEXLA_PYTHON python3 REQUIRED)
set(file_packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EXISTS ${file_packager})
  set(file_packager /usr/share/emscripten/tools/file_packager.py)
endif()

# web_pack(NAME JS_VAR ARGS packager-arguments... FILES inputs...): NAME.data and its loader
# NAME-data.js (whose path goes into JS_VAR) in the page folder.
function(web_pack name js_var)
  cmake_parse_arguments(P "" "" "ARGS;FILES" ${ARGN})
  set(data ${VEXLA_WEB_PAGE_DIR}/${name}.data)
  set(js ${VEXLA_WEB_PAGE_DIR}/${name}-data.js)
  add_custom_command(OUTPUT ${data} ${js}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXLA_WEB_PAGE_DIR}
    COMMAND ${VEXLA_PYTHON} ${file_packager} ${data} ${P_ARGS} --js-output=${js}
    DEPENDS ${P_FILES} ${file_packager}
    WORKING_DIRECTORY ${VEXLA_WEB_PAGE_DIR}
    COMMENT "Packing the ${name} assets for the browser" VERBATIM)
  set(${js_var} ${js} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sticker_files CONFIGURE_DEPENDS ${assets}/stickers/*.png)
file(GLOB_RECURSE speech_files CONFIGURE_DEPENDS ${assets}/chant/*)
file(GLOB_RECURSE all_assets CONFIGURE_DEPENDS ${assets}/*)
set(core_files ${all_assets})
list(REMOVE_ITEM core_files ${sticker_files} ${speech_files})

# The sticker collection's list goes with the first pack (the game reads it at start),
# its pictures with the second.
web_pack(core core_js ARGS --preload ${assets}@/assets --exclude */assets/stickers/*.png */assets/chant FILES ${core_files})
web_pack(stickers stickers_js ARGS --preload ${assets}/stickers@/assets/stickers --exclude *.json *.tsv FILES ${sticker_files})
web_pack(speech speech_js ARGS --preload ${assets}/chant@/assets/chant FILES ${speech_files})
add_custom_target(vexla_web_packs DEPENDS ${core_js} ${stickers_js} ${speech_js})
add_dependencies(vexla-tables vexla_web_packs)

set_target_properties(vexla-tables PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${VEXLA_WEB_PAGE_DIR})
target_link_options(vexla-tables PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_vexla_probe,_vexla_type_text,_vexla_press_key,_vexla_frame_now,_vexla_database_image,_vexla_database_image_bytes
  -sEXPORTED_RUNTIME_METHODS=ccall,FS_createPath,FS_createDataFile,FS_createPreloadedFile,addRunDependency,removeRunDependency
  "SHELL:--shell-file ${web_src}/shell.html"
  "SHELL:--pre-js ${web_src}/page.js"
  "SHELL:--pre-js ${core_js}")
set_property(TARGET vexla-tables APPEND PROPERTY LINK_DEPENDS ${web_src}/shell.html ${web_src}/page.js ${core_js})
