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

# lumivex_program(<target> <folder>): a program of the program folder, built into the folder.
# It carries no debug information, so what is copied from the folder (the Slideshow player
# beside an exported slideshow) stays small: with a build type that has it, the debug
# information is kept beside the program as <program>.debug, which gdb finds by itself.
function(lumivex_program target folder)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$" AND CMAKE_OBJCOPY AND CMAKE_STRIP)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_NAME:${target}>.debug
      COMMAND ${CMAKE_STRIP} --strip-debug $<TARGET_FILE_NAME:${target}>
      COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug $<TARGET_FILE_NAME:${target}>
      WORKING_DIRECTORY ${folder}
      VERBATIM)
  endif()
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

# lumivex_wm_test(<ctest name> <test program target> <gtest filter> <width>x<height>): the
# filtered tests of a program on a real X display of that size under Xvfb, with the window
# manager openbox started around it (tests/support/withopenbox.sh).  Without xvfb-run or
# openbox the tests run without a display and skip, saying why.
function(lumivex_wm_test name target filter screen)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME ${name}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 ${screen}x24"
                     sh ${PROJECT_SOURCE_DIR}/tests/support/withopenbox.sh
                     $<TARGET_FILE:${target}> --gtest_filter=${filter})
  else()
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                     "LUMIVEX_NO_WINDOW_MANAGER=needs xvfb-run (scripts/packages.txt)"
                     $<TARGET_FILE:${target}> --gtest_filter=${filter})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
