# How the project declares its targets. A target owns a folder: every .cpp file in it is built.

# For targets that consist of a precompiled header or of other targets.
set(KALVERO_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${KALVERO_EMPTY_SOURCE} CONTENT "")

set(standard_headers <algorithm> <array> <chrono> <cstdint> <deque> <filesystem> <functional> <map> <memory> <optional>
    <ranges> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>)

function(kalvero_precompiled_header name)
  add_library(${name} OBJECT ${KALVERO_EMPTY_SOURCE})
  target_precompile_headers(${name} PRIVATE ${standard_headers} ${ARGN})
  # A precompiled header holds the path of its checkout. ccache reads this file in its place, and still
  # watches the system headers that went into it.
  file(CONFIGURE OUTPUT CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${standard_headers};${ARGN}")
endfunction()

kalvero_precompiled_header(pch_standard)
kalvero_precompiled_header(pch_qt <QtWidgets>)
target_link_libraries(pch_qt PRIVATE Qt6::Widgets)
kalvero_precompiled_header(pch_test <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(pch_test PRIVATE GTest::gmock)
target_compile_options(pch_test PRIVATE -O0)

# Sets `result` to the sources under `folders`, less those whose path matches `except`.
function(kalvero_sources result folders except)
  list(TRANSFORM folders APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
  if(except)
    list(FILTER sources EXCLUDE REGEX "${except}")
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# kalvero_library(<name> SHARED|STATIC FOLDERS <folder>... [EXCEPT <regex>] [QT]
#                 [PUBLIC <target>...] [PRIVATE <target>...])
# Only a target marked QT can include Qt, and it does not pass Qt on to its users.
function(kalvero_library name kind)
  cmake_parse_arguments(ARG "QT" "EXCEPT" "FOLDERS;PUBLIC;PRIVATE" ${ARGN})
  kalvero_sources(sources "${ARG_FOLDERS}" "${ARG_EXCEPT}")
  add_library(${name} ${kind} ${sources})
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM pch_qt)
  else()
    target_precompile_headers(${name} REUSE_FROM pch_standard)
  endif()
  if(kind STREQUAL SHARED)
    set_target_properties(${name} PROPERTIES PREFIX libkalvero_)
    # A call within the library goes straight to its function: nothing replaces the library's own.
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
    # A library's code calls across its files for every value and row, so the optimiser sees it whole.
    # Only a shared library is built so: a static one would have every test program that links it optimised
    # whole as well.
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-flto=thin>)
    target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-flto=thin>)
  endif()
endfunction()
