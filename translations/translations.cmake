# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the Chinese for Qt's own texts that qtbase_zh_CN.qm lacks (the file
# dialogs' "Folder", ...) into translations/ beside the executable, next to Qt's
# translation. Without lrelease (qt6-l10n-tools) it is left out, and those texts
# stay in English.
find_program(TAVELKO_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
if(NOT TAVELKO_LRELEASE)
  message(WARNING "lrelease not found (qt6-l10n-tools): the file dialogs keep some English texts")
else()
  set(qtextra_source ${PROJECT_SOURCE_DIR}/translations/qtextra_zh_CN.ts)
  set(qtextra_output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations/qtextra_zh_CN.qm)
  add_custom_command(OUTPUT ${qtextra_output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations
    COMMAND ${TAVELKO_LRELEASE} -silent ${qtextra_source} -qm ${qtextra_output}
    DEPENDS ${qtextra_source}
    COMMENT "Compiling the Chinese for Qt's texts"
    VERBATIM)
  add_custom_target(tavelko_qtextra ALL DEPENDS ${qtextra_output})
  add_dependencies(tavelko tavelko_qtextra)
endif()
