# One library pair per source folder:
#   tavolin_<name>_core  from <name>/core/*.cpp   links Qt Core at most (logic, no widgets)
#   tavolin_<name>       from <name>/*.cpp        the widget half, links Qt Widgets and the core
# A folder's main.cpp is a program's entry and stays out of its library.
# Sources are globbed so that adding a file to a folder needs no edit here.
function(tavolin_folder name)
  cmake_parse_arguments(TF "" "" "DEPS;CORE_LIBS;LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB core_src CONFIGURE_DEPENDS ${dir}/core/*.cpp ${dir}/core/*.h)
  set(core_deps)
  foreach(d IN LISTS TF_DEPS)
    list(APPEND core_deps tavolin_${d}_core)
  endforeach()
  if(core_src)
    add_library(tavolin_${name}_core STATIC ${core_src})
    target_include_directories(tavolin_${name}_core PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(tavolin_${name}_core PUBLIC Qt6::Core ${core_deps} ${TF_CORE_LIBS})
  else()
    add_library(tavolin_${name}_core INTERFACE)
    target_include_directories(tavolin_${name}_core INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(tavolin_${name}_core INTERFACE Qt6::Core ${core_deps} ${TF_CORE_LIBS})
  endif()

  file(GLOB ui_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER ui_src EXCLUDE REGEX "/main\\.cpp$")
  set(ui_deps)
  foreach(d IN LISTS TF_DEPS)
    list(APPEND ui_deps tavolin_${d})
  endforeach()
  if(ui_src)
    add_library(tavolin_${name} STATIC ${ui_src})
    target_link_libraries(tavolin_${name} PUBLIC tavolin_${name}_core Qt6::Widgets Qt6::Gui
                          ${ui_deps} ${TF_LIBS})
  else()
    add_library(tavolin_${name} INTERFACE)
    target_link_libraries(tavolin_${name} INTERFACE tavolin_${name}_core Qt6::Widgets ${ui_deps} ${TF_LIBS})
  endif()
endfunction()

# The soname of the library a pkg-config module links (names: its libraries, dirs: where): for
# GIO, which the program opens itself when first needed, and for the tests that stand a file by a
# library's soname in its place.
function(tavolin_soname out names dirs)
  find_library(${out}_FILE NAMES ${names} HINTS ${dirs} REQUIRED)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${${out}_FILE} OUTPUT_VARIABLE dump)
  string(REGEX MATCH "SONAME[ \t]+([^ \t\r\n]+)" found "${dump}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no soname found in ${${out}_FILE}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
