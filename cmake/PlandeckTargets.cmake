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

# plandeck_layer(NAME SOURCES... [DEPENDS libs...])
# A static library for one layer; its headers are included as "layer/header.h" from src/.
function(plandeck_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRECOMPILE" ${ARGN})
  add_library(plandeck_${name} STATIC ${ARG_SOURCES})
  target_include_directories(plandeck_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(plandeck_${name} PUBLIC ${ARG_DEPENDS})
  plandeck_compile_alone(plandeck_${name})
  if(ARG_PRECOMPILE)
    target_precompile_headers(plandeck_${name} PRIVATE ${ARG_PRECOMPILE})
  endif()
endfunction()

# plandeck_test(NAME LABEL label SOURCES... DEPENDS libs...)
# One GoogleTest binary registered with CTest under a label (gui tests need a
# display, or an X server of their own: tests/support/own_display).
function(plandeck_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  plandeck_compile_alone(${name})
  target_compile_definitions(${name} PRIVATE PLANDECK_SAMPLES_DIR="${PLANDECK_SAMPLES_DIR}"
    PLANDECK_DEMO_DIR="${PROJECT_SOURCE_DIR}/samples"
    PLANDECK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector>)
  if(ARG_LABEL STREQUAL "gui")
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tests/support/own_display" $<TARGET_FILE:${name}> --gtest_brief=1)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}"
    ENVIRONMENT "PLANDECK_SAMPLES=${PLANDECK_SAMPLES_DIR};PLANDECK_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()

# The shared sample exports live beside the repository.
set(PLANDECK_SAMPLES_DIR "${PROJECT_SOURCE_DIR}/../shared/samples" CACHE PATH "Folder of sample P6 exports")
