# What `cmake --install` lays out, in the standard places under the prefix:
#   bin/vexla-tables, bin/vexla-headless
#   share/vexla-tables/                 the assets (found from bin/ as ../share/vexla-tables)
#   share/applications/org.vexla.tables.desktop
#   share/metainfo/org.vexla.tables.metainfo.xml
#   share/icons/hicolor/scalable/apps/org.vexla.tables.svg and NxN/apps/org.vexla.tables.png
#   share/man/man6/vexla-tables.6.gz, vexla-headless.6.gz
include(GNUInstallDirs)

set(VEXLA_APP_ID org.vexla.tables)
# The date of the release named by PROJECT_VERSION, for the AppStream metadata.
set(VEXLA_RELEASE_DATE 2026-12-23)
set(VEXLA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VEXLA_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS vexla-tables vexla-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vexla-tables)

install(FILES ${VEXLA_PACKAGING_DIR}/${VEXLA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${VEXLA_PACKAGING_DIR}/${VEXLA_APP_ID}.metainfo.xml.in
               ${VEXLA_PACKAGING_OUT}/${VEXLA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${VEXLA_PACKAGING_OUT}/${VEXLA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The game's drawn icon once it is in the assets; the stand-in under packaging/ until then.
set(VEXLA_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/sprites/icons/app_icon.svg)
if(NOT EXISTS ${VEXLA_ICON_SVG})
  set(VEXLA_ICON_SVG ${VEXLA_PACKAGING_DIR}/vexla-tables-icon.svg)
endif()
install(FILES ${VEXLA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VEXLA_APP_ID}.svg)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(packaging_outputs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${VEXLA_PACKAGING_OUT}/icons/${size}x${size}/${VEXLA_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXLA_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio --output ${png} ${VEXLA_ICON_SVG}
    DEPENDS ${VEXLA_ICON_SVG}
    COMMENT "Icon ${size}x${size}")
  list(APPEND packaging_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Man pages, compressed as Debian keeps them (-n: no name or time inside, so the same bytes
# every build).
foreach(page vexla-tables.6 vexla-headless.6)
  configure_file(${VEXLA_PACKAGING_DIR}/${page} ${VEXLA_PACKAGING_OUT}/${page} @ONLY)
  add_custom_command(OUTPUT ${VEXLA_PACKAGING_OUT}/${page}.gz
    COMMAND ${GZIP} -9nf -k ${VEXLA_PACKAGING_OUT}/${page}
    DEPENDS ${VEXLA_PACKAGING_OUT}/${page}
    COMMENT "Man page ${page}")
  list(APPEND packaging_outputs ${VEXLA_PACKAGING_OUT}/${page}.gz)
  install(FILES ${VEXLA_PACKAGING_OUT}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

add_custom_target(vexla_packaging_files ALL DEPENDS ${packaging_outputs})
