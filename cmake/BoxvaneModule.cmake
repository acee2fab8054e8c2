# boxvane_core_module(NAME SOURCES ... DEPS ...)
# A core module is a static library of plain C++: it may link other core
# modules and nlohmann/json, never Qt.
function(boxvane_core_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # Headers only (so far).
    add_library(boxvane_${name} INTERFACE)
    target_include_directories(boxvane_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(boxvane_${name} INTERFACE nlohmann_json::nlohmann_json ${ARG_DEPS})
    return()
  endif()
  add_library(boxvane_${name} STATIC ${ARG_SOURCES})
  target_include_directories(boxvane_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(boxvane_${name} PUBLIC nlohmann_json::nlohmann_json ${ARG_DEPS})
endfunction()

# boxvane_core_test(NAME SOURCES ... DEPS ...)
function(boxvane_core_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_DEPS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS core)
endfunction()
