# SPDX-License-Identifier: GPL-3.0-or-later
# Builds help.chm beside the executable. The sources are kept in UTF-8 and
# turned into code page 936 at build time, the encoding the help project's
# language (0x804) implies. Without the compiler the help file is left out.
find_program(TAVELKO_CHMCMD chmcmd)
find_program(TAVELKO_ICONV iconv)
if(NOT TAVELKO_CHMCMD OR NOT TAVELKO_ICONV)
  message(WARNING "chmcmd or iconv not found: help.chm will not be built")
else()
  set(help_source_dir ${PROJECT_SOURCE_DIR}/help)
  set(help_work_dir ${CMAKE_BINARY_DIR}/help)
  set(help_inputs help.hhp toc.hhc style.css index.html range.html enum.html dimension.html menu.html fonts.html)
  set(help_converted)
  foreach(name IN LISTS help_inputs)
    add_custom_command(OUTPUT ${help_work_dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${help_work_dir}
      COMMAND ${TAVELKO_ICONV} -f UTF-8 -t GBK -o ${help_work_dir}/${name} ${help_source_dir}/${name}
      DEPENDS ${help_source_dir}/${name}
      VERBATIM)
    list(APPEND help_converted ${help_work_dir}/${name})
  endforeach()
  set(help_output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help.chm)
  add_custom_command(OUTPUT ${help_output}
    COMMAND ${TAVELKO_CHMCMD} --verbosity 0 help.hhp
    COMMAND ${CMAKE_COMMAND} -E copy help.chm ${help_output}
    WORKING_DIRECTORY ${help_work_dir}
    DEPENDS ${help_converted}
    COMMENT "Compiling help.chm"
    VERBATIM)
  add_custom_target(tavelko_help ALL DEPENDS ${help_output})
endif()
