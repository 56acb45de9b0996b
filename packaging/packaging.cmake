# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Tavelko the way a Linux desktop expects it, and its Debian package.
#
#   <prefix>/bin/tavelko, tavelko-cli
#   <prefix>/share/tavelko/            help.chm, images/imgbutton/*.bmp,
#                                      translations/qtbase_zh_CN.qm, qtextra_zh_CN.qm
#   <prefix>/share/applications/       the desktop entry
#   <prefix>/share/metainfo/           the AppStream description
#   <prefix>/share/mime/packages/      the ".rand" file type
#   <prefix>/share/icons/hicolor/      the icon, PNG sizes and SVG
#   <prefix>/share/bash-completion/completions/tavelko-cli
#   <prefix>/share/man/man1/           tavelko.1.gz, tavelko-cli.1.gz
#   <prefix>/share/doc/tavelko/html/   the user guide as HTML (index.html, images/)
#   <prefix>/share/doc/tavelko/        copyright, the Debian package's licence file
#
# The build folder holds the same data beside the executables (build/bin/), which is
# where the application looks first; the installed data folder is found from the
# executable's folder, so an installed tree works under any prefix.

include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS Core)

set(TAVELKO_APPID org.tavelko.Tavelko)
set(TAVELKO_DATADIR ${CMAKE_INSTALL_DATADIR}/tavelko)
set(TAVELKO_SCREENSHOT_URL "https://tavelko.example.org/screenshots" CACHE STRING
    "Where the images of packaging/screenshots/ are published, for the AppStream description")
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

# The data folder as seen from the executables' folder: the application finds its data
# there, and the configuration store knows from it that the executable is an
# installed copy, which keeps its store in the user's folder. The code reads it from
# the generated tavelkoconfig.h (top CMakeLists.txt).
file(RELATIVE_PATH TAVELKO_DATADIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tavelko)

# Qt's own texts in Chinese (确定, 是, 否, the edit menus) go with the application, in
# the build folder as in the installed one.
set(qtbase_translation ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_zh_CN.qm)
if(EXISTS ${qtbase_translation})
  set(translation_copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations/qtbase_zh_CN.qm)
  add_custom_command(OUTPUT ${translation_copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qtbase_translation} ${translation_copy}
    DEPENDS ${qtbase_translation}
    COMMENT "Copying Qt's Chinese translation")
  add_custom_target(tavelko_translation ALL DEPENDS ${translation_copy})
  add_dependencies(tavelko tavelko_translation)
  install(FILES ${qtbase_translation} DESTINATION ${TAVELKO_DATADIR}/translations)
else()
  message(WARNING "${qtbase_translation} not found (qt6-translations-l10n): Qt's buttons stay in English")
endif()

configure_file(${packaging_dir}/${TAVELKO_APPID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TAVELKO_APPID}.metainfo.xml @ONLY)

install(TARGETS tavelko tavelko-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The static tavelko-cli looks for tavelko-xlsx in its own folder.
install(TARGETS tavelko-xlsx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/images/imgbutton/ DESTINATION ${TAVELKO_DATADIR}/images/imgbutton
        FILES_MATCHING PATTERN "*.bmp")
if(TARGET tavelko_help)
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help.chm DESTINATION ${TAVELKO_DATADIR})
endif()
# The guide as HTML, for desktops without a CHM viewer: 使用帮助 offers it from the
# data folder's ../doc/tavelko/html.
if(TARGET tavelko_helphtml)
  install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/html/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavelko/html)
endif()
if(TARGET tavelko_qtextra)
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations/qtextra_zh_CN.qm
          DESTINATION ${TAVELKO_DATADIR}/translations)
endif()
install(FILES ${packaging_dir}/${TAVELKO_APPID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TAVELKO_APPID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/${TAVELKO_APPID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${TAVELKO_APPID}.xml)
install(DIRECTORY ${packaging_dir}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")
install(FILES ${packaging_dir}/icons/${TAVELKO_APPID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging_dir}/tavelko-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME tavelko-cli)

# The manual pages, compressed as Debian installs them (gzip -9n: no name or time
# stamp, so every build makes the same bytes); man reads them from the build
# folder as from the installed tree.
find_program(TAVELKO_GZIP gzip REQUIRED)
set(manpages)
foreach(page tavelko tavelko-cli)
  set(manpage ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${manpage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${TAVELKO_GZIP} -9nc ${PROJECT_SOURCE_DIR}/man/${page}.1 > ${manpage}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}.1
    COMMENT "Compressing the manual page ${page}(1)")
  list(APPEND manpages ${manpage})
endforeach()
add_custom_target(tavelko_manpages ALL DEPENDS ${manpages})
install(FILES ${manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence of what the package holds, where Debian keeps every package's.
install(FILES ${packaging_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavelko)

# The Debian package: cpack -G DEB in the build folder (scripts/package.sh).
set(CPACK_PACKAGE_NAME tavelko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavelko developers")
set(CPACK_PACKAGE_CONTACT "Tavelko 开发组 <tavelko@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random numbers on demand, kept as editable records")
set(CPACK_PACKAGE_DESCRIPTION "Tavelko draws random numbers in three modes (a range of a chosen precision, a set of
values typed by the user, tuples of several rules) and keeps each batch in a record
that can be edited, cleaned up, sorted and saved as .rand or text files. Its interface
is Simplified Chinese. tavelko-cli does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese glyphs, the desktop's opener and a viewer for help.chm.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils, xchm | kchmviewer")
include(CPack)
