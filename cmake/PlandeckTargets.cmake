# Helpers that declare the project's targets the same way everywhere.

# Sources that define file-local names another source of their target defines
# too, so they cannot share a unity batch with it (see cmake/UnityAlone.cmake).
include(UnityAlone)
function(plandeck_compile_alone target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE)
    file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${path}")
    if(path IN_LIST PLANDECK_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# plandeck_align_branches(SOURCES...)
# Sources whose byte-scanning loops are a few instructions long. On x86
# processors with the jump-alignment erratum, a jump that crosses or ends on a
# 32-byte boundary sends its loop through the slow decoders; which loop is hit
# moves with any change of the surrounding code (the cutting scan ran twice as
# long in one build as in the one before it), so the assembler keeps jumps off
# those boundaries. Call it beside the target that compiles the sources.
function(plandeck_align_branches)
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(option -Wa,-mbranches-within-32B-boundaries)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(option -mbranches-within-32B-boundaries)
  else()
    return()
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${option}")
endfunction()

# plandeck_layer(NAME SOURCES... [DEPENDS libs...])
# A static library for one layer; its headers are included as "layer/header.h" from src/.
# With BUILD_SHARED_LIBS a shared one: each of the many test and bench binaries
# of an instrumented build would otherwise carry its own copy of the
# instrumented layers, gigabytes in all.
function(plandeck_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRECOMPILE" ${ARGN})
  add_library(plandeck_${name} ${ARG_SOURCES})
  target_include_directories(plandeck_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(plandeck_${name} PUBLIC ${ARG_DEPENDS})
  plandeck_compile_alone(plandeck_${name})
  if(ARG_PRECOMPILE)
    target_precompile_headers(plandeck_${name} PRIVATE ${ARG_PRECOMPILE})
  endif()
endfunction()

# The window toolkit's headers that the window layers and their tests
# include most: the largest of those targets precompile them, with their own
# heaviest headers (PRECOMPILE), since each of their units parses them all.
set(PLANDECK_WX_HEADERS <wx/wx.h> <wx/ribbon/bar.h> <wx/ribbon/buttonbar.h> <wx/evtloop.h> <wx/clipbrd.h>
    <wx/dcbuffer.h> <wx/spinbutt.h> <wx/notebook.h> <wx/grid.h> <wx/graphics.h> <wx/listctrl.h> <wx/treectrl.h>)

# GoogleTest and the standard headers every test includes, precompiled once
# for all test binaries (defines a test adds later do not reach these headers).
# All are compiled with -pthread, as the window libraries ask of theirs: a
# precompiled header serves only units of its own thread setting.
set(PLANDECK_TEST_HEADERS <gtest/gtest.h> <string> <vector>)
function(plandeck_test_headers)
  add_library(plandeck_test_headers OBJECT "${PROJECT_SOURCE_DIR}/tests/support/test_headers.cpp")
  target_link_libraries(plandeck_test_headers PRIVATE GTest::gmock GTest::gtest)
  target_compile_options(plandeck_test_headers PRIVATE -pthread)
  target_precompile_headers(plandeck_test_headers PRIVATE ${PLANDECK_TEST_HEADERS})
endfunction()

# Every registered test ends within this: a hang fails and names the test
# (tests/support/test_watchdog.cpp names the GoogleTest case, and stops it
# sooner), well inside CI's limit of the whole run.
set(PLANDECK_TEST_TIMEOUT 2700)

# plandeck_test(NAME LABEL label [SHARDS n] SOURCES... DEPENDS libs... [PRECOMPILE headers...])
# One GoogleTest binary registered with CTest under a label (gui tests need a
# display, or an X server of their own: tests/support/own_display). With
# SHARDS, CTest runs it as that many processes, each a share of its tests
# (NAME, NAME_2, ...), so that a long binary runs on several processors;
# NAME_TESTS lists them for further properties.
function(plandeck_test name)
  cmake_parse_arguments(ARG "" "LABEL;SHARDS" "SOURCES;DEPENDS;PRECOMPILE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/tests/support/test_watchdog.cpp"
    "${PROJECT_SOURCE_DIR}/tests/support/working_folder_kept.cpp")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  plandeck_compile_alone(${name})
  target_compile_definitions(${name} PRIVATE PLANDECK_SAMPLES_DIR="${PLANDECK_SAMPLES_DIR}"
    PLANDECK_DEMO_DIR="${PROJECT_SOURCE_DIR}/samples"
    PLANDECK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  if(NOT TARGET plandeck_test_headers)
    plandeck_test_headers()
  endif()
  target_compile_options(${name} PRIVATE -pthread)
  if(ARG_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${PLANDECK_TEST_HEADERS} ${ARG_PRECOMPILE})
  else()
    target_precompile_headers(${name} REUSE_FROM plandeck_test_headers)
  endif()
  set(command $<TARGET_FILE:${name}> --gtest_brief=1)
  if(ARG_LABEL STREQUAL "gui")
    list(PREPEND command "${PROJECT_SOURCE_DIR}/tests/support/own_display")
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(tests "")
  foreach(shard RANGE 1 ${ARG_SHARDS})
    set(test ${name})
    if(shard GREATER 1)
      set(test ${name}_${shard})
    endif()
    add_test(NAME ${test} COMMAND ${command})
    set(environment "PLANDECK_SAMPLES=${PLANDECK_SAMPLES_DIR};PLANDECK_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
    if(ARG_SHARDS GREATER 1)
      math(EXPR index "${shard} - 1")
      string(APPEND environment ";GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endif()
    set_tests_properties(${test} PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "${environment}"
      TIMEOUT ${PLANDECK_TEST_TIMEOUT})
    list(APPEND tests ${test})
  endforeach()
  set(${name}_TESTS ${tests} PARENT_SCOPE)
endfunction()

# The shared sample exports live beside the repository.
set(PLANDECK_SAMPLES_DIR "${PROJECT_SOURCE_DIR}/../shared/samples" CACHE PATH "Folder of sample P6 exports")
