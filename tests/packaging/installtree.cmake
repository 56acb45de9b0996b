# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into an empty prefix and compares the files there with
# installed-files.txt: none missing, none more.
#   cmake -DBUILD=<build folder> -DPREFIX=<prefix> -DEXPECTED=<list> -P installtree.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${errors}")
endif()

file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT expected)
list(SORT installed)
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  list(JOIN missing "\n  " missing)
  list(JOIN extra "\n  " extra)
  message(FATAL_ERROR "installed tree differs from ${EXPECTED}\nmissing:\n  ${missing}\nnot listed:\n  ${extra}")
endif()
message(STATUS "${PREFIX}: every listed file and no other")
