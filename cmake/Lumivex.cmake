# The source folders, each a library (or a program) that builds only on the folders before it:
# src/<folder> and, where it has tests, tests/<folder>.  A listed folder without its
# CMakeLists.txt is an error.
set(LUMIVEX_FOLDERS
  platform
  pdf
  picture
  controls
  filters
  core
  tools
  printing
  templates
  slideshow
  filetools
  plugins/slideshow
  plugins/resize
  plugins/neon
  app
)

# lumivex_folders(<root>): adds <root>/<folder> for every folder of LUMIVEX_FOLDERS.
function(lumivex_folders root)
  foreach(dir ${LUMIVEX_FOLDERS})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${root}/${dir} is listed but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# lumivex_library(<name> SOURCES ... [DEPS ...]): a static library of the sources listed.
function(lumivex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(lumivex_${name} STATIC ${ARG_SOURCES})
  target_include_directories(lumivex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(lumivex_${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY LUMIVEX_LIBRARIES lumivex_${name})
endfunction()

# lumivex_tests(<name> SOURCES ... [DEPS ...]): one GoogleTest program of the test sources listed.
function(lumivex_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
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
