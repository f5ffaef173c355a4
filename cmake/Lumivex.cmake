# lumivex_library(<name> [DEPS ...]): a static library of every source in src/<name>/.
function(lumivex_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(lumivex_${name} STATIC ${sources})
  target_include_directories(lumivex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(lumivex_${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY LUMIVEX_LIBRARIES lumivex_${name})
endfunction()

# lumivex_tests(<name> [DEPS ...]): one GoogleTest program of every test source in tests/<name>/.
function(lumivex_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE lumivex_testmain ${ARG_DEPS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Where the tests find the built program folder and the sources.
  target_compile_definitions(test_${name} PRIVATE
    LUMIVEX_BUILD_DIR="${CMAKE_BINARY_DIR}" LUMIVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# lumivex_xvfb_test(<ctest name> <test program target> <gtest filter>): the filtered tests of a
# program once more on a real X display under Xvfb, where xvfb-run is installed.  A test that
# finds no display skips.
function(lumivex_xvfb_test name target filter)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    return()
  endif()
  add_test(NAME ${name}
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
                   ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb
                   $<TARGET_FILE:${target}> --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
