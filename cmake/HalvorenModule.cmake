# halvoren_module(<name> [DEPS <targets>...] [TEST_DEPS <targets>...])
#
# Makes a static library <name> of the current folder's *.cpp files (tests excluded) and, when the
# folder has *_test.cpp files, a test binary <name>_test registered with ctest. A folder with only
# headers gives an INTERFACE library. Include paths are relative to the repository root:
#   #include "foundation/async/clock.h"

# g++ 12 reports maybe-uninitialized falsely for std::optional members at -O2 and above: warn, do not fail.
set(HALVOREN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-error=maybe-uninitialized)

set(HALVOREN_PCH_HEADERS
    <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QObject>
    <QtCore/QDateTime> <functional> <memory> <optional> <vector> <coroutine>)

# One precompiled header serves every library and one every test binary: a header per target costs about
# 150 MB of disk and its own compile. Reusing needs the same flags, so each kind has its own (PIC for
# libraries, PIE for test programs).
if(HALVOREN_PCH)
  set(_pch_dir ${PROJECT_BINARY_DIR}/pch)
  file(WRITE ${_pch_dir}/library_pch.cpp "// Generated: the translation unit that builds the shared precompiled header.\n")
  file(WRITE ${_pch_dir}/test_pch.cpp "// Generated: the program that builds the shared precompiled header of tests.\nint main() { return 0; }\n")
  add_library(halvoren_pch STATIC ${_pch_dir}/library_pch.cpp)
  target_link_libraries(halvoren_pch PUBLIC Qt6::Core)
  target_compile_options(halvoren_pch PRIVATE ${HALVOREN_WARNINGS})
  target_precompile_headers(halvoren_pch PRIVATE ${HALVOREN_PCH_HEADERS})
  if(HALVOREN_BUILD_TESTS)
    add_executable(halvoren_test_pch ${_pch_dir}/test_pch.cpp)
    target_link_libraries(halvoren_test_pch PRIVATE Qt6::Core GTest::gtest GTest::gmock)
    target_compile_options(halvoren_test_pch PRIVATE ${HALVOREN_WARNINGS})
    target_precompile_headers(halvoren_test_pch PRIVATE ${HALVOREN_PCH_HEADERS} <gtest/gtest.h>
                              "${PROJECT_SOURCE_DIR}/foundation/testing/qt_printers.h")
  endif()
endif()

function(halvoren_target_defaults target)
  target_compile_options(${target} PRIVATE ${HALVOREN_WARNINGS})
  get_target_property(_type ${target} TYPE)
  if(HALVOREN_PCH AND NOT _type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM halvoren_pch)
  endif()
endfunction()

function(halvoren_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_sources ${_all})
  list(FILTER _sources EXCLUDE REGEX "_test\\.cpp$")
  set(_tests ${_all})
  list(FILTER _tests INCLUDE REGEX "_test\\.cpp$")

  if(_sources)
    add_library(${name} STATIC ${_sources} ${_headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    halvoren_target_defaults(${name})
  else()
    add_library(${name} INTERFACE ${_headers})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(_tests AND HALVOREN_BUILD_TESTS)
    halvoren_tests(${name}_test SOURCES ${_tests} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()

# halvoren_tests(<binary> SOURCES <files>... DEPS <targets>...)
# A gtest binary whose main creates the Qt application on the offscreen platform.
#
# Labels: a test source with a line "// ctest-label: <label> (why)" (realtime: it needs real time, sockets or
# threads) has its suites run as their own ctest entry <binary>.<label> carrying that label; the other suites
# run as <binary>. The label follows the source into whatever binary builds it, so `ctest -L realtime` finds
# these tests however the binaries are cut. Suites are read from lines that start with TEST(, TEST_F(, TEST_P(
# at configure time (scripts/test configures each run).
set(HALVOREN_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1")

function(halvoren_tests binary)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${binary} ${ARG_SOURCES})
  target_link_libraries(${binary} PRIVATE ${ARG_DEPS} foundation_testing GTest::gtest GTest::gmock)
  halvoren_target_defaults(${binary})
  if(HALVOREN_PCH)
    target_precompile_headers(${binary} REUSE_FROM halvoren_test_pch)
  else()
    target_compile_options(${binary} PRIVATE -include "${PROJECT_SOURCE_DIR}/foundation/testing/qt_printers.h")
  endif()

  set(_labels)
  set(_labelled_patterns)
  set(_unlabelled_sources FALSE)
  foreach(_source ${ARG_SOURCES})
    get_filename_component(_path ${_source} ABSOLUTE)
    file(STRINGS ${_path} _marks REGEX "^// ctest-label: [a-z0-9_-]+" LIMIT_COUNT 1 ENCODING UTF-8)
    if(NOT _marks)
      set(_unlabelled_sources TRUE)
      continue()
    endif()
    string(REGEX REPLACE "^// ctest-label: ([a-z0-9_-]+).*" "\\1" _label "${_marks}")
    file(STRINGS ${_path} _declarations ENCODING UTF-8 REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([A-Za-z0-9_]+,")
    foreach(_declaration ${_declarations})
      string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" _suite "${_declaration}")
      # Instantiated parameterised suites are named <prefix>/<suite>.
      list(APPEND _patterns_${_label} "${_suite}.*" "*/${_suite}.*")
    endforeach()
    list(APPEND _labels ${_label})
  endforeach()

  list(REMOVE_DUPLICATES _labels)
  foreach(_label ${_labels})
    list(REMOVE_DUPLICATES _patterns_${_label})
    list(APPEND _labelled_patterns ${_patterns_${_label}})
    string(JOIN ":" _filter ${_patterns_${_label}})
    add_test(NAME ${binary}.${_label} COMMAND ${binary} --gtest_filter=${_filter})
    set_tests_properties(${binary}.${_label} PROPERTIES ENVIRONMENT "${HALVOREN_TEST_ENVIRONMENT}" TIMEOUT 300
                         LABELS ${_label})
  endforeach()
  if(_unlabelled_sources OR NOT _labels)
    if(_labelled_patterns)
      string(JOIN ":" _filter ${_labelled_patterns})
      add_test(NAME ${binary} COMMAND ${binary} --gtest_filter=-${_filter})
    else()
      add_test(NAME ${binary} COMMAND ${binary})
    endif()
    set_tests_properties(${binary} PROPERTIES ENVIRONMENT "${HALVOREN_TEST_ENVIRONMENT}" TIMEOUT 300)
  endif()
endfunction()
