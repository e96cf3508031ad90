# plotmira_module(<name> [DIR <dir>] [DEPS ...])
#
# One static library from the *.cpp files of a folder (not its sub-folders). A folder that has no
# sources yet gives an interface library, so dependents can link it before it is written.
function(plotmira_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${M_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt, in name order,
# so a new tool, test group or benchmark needs no edit of a shared file. Each builds in
# <name>.dir, so a program named after its folder can land beside it (build/tools/<name>).
function(plotmira_add_subdirectories)
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      get_filename_component(child_name ${child} NAME)
      add_subdirectory(${child} ${CMAKE_CURRENT_BINARY_DIR}/${child_name}.dir)
    endif()
  endforeach()
endfunction()
