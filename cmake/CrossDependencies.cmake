# Dependencies of the core when it is cross-built for Windows with mingw-w64.
# Debian ships neither library for mingw: nlohmann/json is header-only and is
# taken from the host's headers, GoogleTest is built from the host's sources.
# Nothing is downloaded.

# Only the nlohmann folder is staged: putting the host's /usr/include on the
# cross compiler's path would shadow the mingw C library headers.
function(boxvane_cross_json)
  find_path(BOXVANE_HOST_JSON_INCLUDE nlohmann/json.hpp
    PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT BOXVANE_HOST_JSON_INCLUDE)
    message(FATAL_ERROR "nlohmann/json.hpp not found on the host (nlohmann-json3-dev)")
  endif()
  set(staged ${CMAKE_BINARY_DIR}/cross-include)
  file(COPY ${BOXVANE_HOST_JSON_INCLUDE}/nlohmann DESTINATION ${staged})
  add_library(nlohmann_json INTERFACE)
  target_include_directories(nlohmann_json SYSTEM INTERFACE ${staged})
  add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
endfunction()

function(boxvane_cross_googletest)
  set(BOXVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
      "GoogleTest sources built for the cross build (Debian package googletest)")
  if(NOT EXISTS ${BOXVANE_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${BOXVANE_GOOGLETEST_SOURCE} (googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${BOXVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()

# Test programs run under wine, each in this build's own prefix (made on
# first use).
function(boxvane_cross_emulator)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    return()
  endif()
  find_program(BOXVANE_WINE wine)
  if(BOXVANE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${PROJECT_SOURCE_DIR}/scripts/wine-exec.sh ${CMAKE_BINARY_DIR}/wine-prefix PARENT_SCOPE)
  endif()
endfunction()
