# The Debian package: `cpack -G DEB` in the build folder makes vexla-tables_<version>_<arch>.deb
# from what cmake/Install.cmake installs, with the library dependencies found by
# dpkg-shlibdeps. The fonts are bundled in the assets, so no font package is needed.
set(CPACK_PACKAGE_NAME vexla-tables)
set(CPACK_PACKAGE_VENDOR "The Vexla Tables developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "times-tables practice game for children")
set(CPACK_PACKAGE_DESCRIPTION
    "The child picks the tables to practise and a sticker pack to collect, then answers\n\
questions such as 7 x 8 on an on-screen keypad while a timer bar runs down. Missed facts\n\
come back on a spaced schedule and are taught at once. Finished quizzes earn stickers.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Vexla Tables developers <vexla-tables@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icon theme the icons go into (its trigger refreshes the icon cache).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

set(CPACK_GENERATOR DEB)
include(CPack)
