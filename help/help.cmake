# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the user guide: help.chm beside the executable, and the same pages as
# HTML in html/ beside it, for desktops without a CHM viewer. The sources are
# kept in UTF-8 and turned into code page 936 at build time, the encoding the
# help project's language (0x804) implies; the HTML copy keeps that encoding,
# which its pages declare. The pictures are taken from the program itself by
# tavelko-helpshots (offscreen, no display needed), so they show the windows as
# they are. Without iconv the guide is left out; without chmcmd, help.chm.
find_program(TAVELKO_CHMCMD chmcmd)
find_program(TAVELKO_ICONV iconv)
if(NOT TAVELKO_ICONV)
  message(WARNING "iconv not found: the user guide will not be built")
  return()
endif()
set(help_source_dir ${PROJECT_SOURCE_DIR}/help)
set(help_work_dir ${CMAKE_BINARY_DIR}/help)
set(help_html_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/html)

add_executable(tavelko-helpshots ${help_source_dir}/helpshots.cpp)
target_link_libraries(tavelko-helpshots PRIVATE tavelko_ui)
set_target_properties(tavelko-helpshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${help_work_dir}/tools)
# The pictures the pages show, as tavelko-helpshots names them.
set(help_picture_names range enum dimension rangeparameters setparameters replace filter sort linebreaks boxsize
    fonts configcentre frequency presentation)
set(help_pictures)
foreach(name IN LISTS help_picture_names)
  list(APPEND help_pictures ${help_work_dir}/images/${name}.png)
endforeach()
add_custom_command(OUTPUT ${help_pictures}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:tavelko-helpshots>
          ${help_work_dir}/images ${PROJECT_SOURCE_DIR}
  DEPENDS tavelko-helpshots
  COMMENT "Taking the help's pictures"
  VERBATIM)

file(GLOB help_pages CONFIGURE_DEPENDS RELATIVE ${help_source_dir} ${help_source_dir}/*.html)
set(help_converted)
set(help_html)
foreach(name IN LISTS help_pages ITEMS style.css help.hhp toc.hhc help.hhk)
  add_custom_command(OUTPUT ${help_work_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${help_work_dir}
    COMMAND ${TAVELKO_ICONV} -f UTF-8 -t GBK -o ${help_work_dir}/${name} ${help_source_dir}/${name}
    DEPENDS ${help_source_dir}/${name}
    VERBATIM)
  list(APPEND help_converted ${help_work_dir}/${name})
endforeach()
foreach(name IN LISTS help_pages ITEMS style.css)
  list(APPEND help_html ${help_html_dir}/${name})
endforeach()
foreach(name IN LISTS help_picture_names)
  list(APPEND help_html ${help_html_dir}/images/${name}.png)
endforeach()
add_custom_command(OUTPUT ${help_html}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${help_html_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${help_html_dir}/images
  COMMAND ${CMAKE_COMMAND} -E copy ${help_pages} style.css ${help_html_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${help_pictures} ${help_html_dir}/images
  WORKING_DIRECTORY ${help_work_dir}
  DEPENDS ${help_converted} ${help_pictures}
  COMMENT "Copying the help's HTML pages"
  VERBATIM)
add_custom_target(tavelko_helphtml ALL DEPENDS ${help_html})

if(NOT TAVELKO_CHMCMD)
  message(WARNING "chmcmd not found: help.chm will not be built")
else()
  set(help_output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help.chm)
  add_custom_command(OUTPUT ${help_output}
    COMMAND ${TAVELKO_CHMCMD} --verbosity 0 help.hhp
    COMMAND ${CMAKE_COMMAND} -E copy help.chm ${help_output}
    WORKING_DIRECTORY ${help_work_dir}
    DEPENDS ${help_converted} ${help_pictures}
    COMMENT "Compiling help.chm"
    VERBATIM)
  add_custom_target(tavelko_help ALL DEPENDS ${help_output})
endif()
