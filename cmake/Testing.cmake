# plotmira_add_gtest(<name> LABEL unit|gui|peer [WINDOWS] [SERIAL] SOURCES ... [LIBS ...])
#
# Builds one GoogleTest program and registers each of its tests with CTest under the label.
# gui programs, and peer programs marked WINDOWS, get a QApplication (offscreen) from the shared gui
# main; the others use gtest_main. SERIAL tests run with no other test beside them: they time peers
# whose replies come at the edge of the reply window, which a loaded machine would push past it.
# Every test sees PLOTMIRA_BIN_DIR, PLOTMIRA_PLUGIN_DIR and PLOTMIRA_TOOLS_DIR in its environment
# and as compile definitions, and TEST_DATA_DIR pointing at its own source folder.
function(plotmira_add_gtest name)
  cmake_parse_arguments(T "WINDOWS;SERIAL" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL MATCHES "^(unit|gui|peer)$")
    message(FATAL_ERROR "plotmira_add_gtest(${name}): LABEL must be unit, gui or peer")
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  if(T_LABEL STREQUAL "gui" OR T_WINDOWS)
    target_link_libraries(${name} PRIVATE test_gui_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock test_support ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}"
    PLOTMIRA_BIN_DIR="${PLOTMIRA_BIN_DIR}"
    PLOTMIRA_PLUGIN_DIR="${PLOTMIRA_PLUGIN_DIR}"
    PLOTMIRA_TOOLS_DIR="${PLOTMIRA_TOOLS_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT 300 RUN_SERIAL ${T_SERIAL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PLOTMIRA_BIN_DIR=${PLOTMIRA_BIN_DIR};PLOTMIRA_PLUGIN_DIR=${PLOTMIRA_PLUGIN_DIR};PLOTMIRA_TOOLS_DIR=${PLOTMIRA_TOOLS_DIR}")
endfunction()
