# halvoren_module(<name> [DEPS <targets>...] [TEST_DEPS <targets>...])
#
# Makes a static library <name> of the current folder's *.cpp files (tests excluded) and, when the
# folder has *_test.cpp files, an object library <name>_test of them that joins the test binary of the
# folder's area (see halvoren_test_sources). A folder with only headers gives an INTERFACE library. Include
# paths are relative to the repository root:
#   #include "foundation/async/clock.h"
# Q_OBJECT classes need no CMake line: moc runs on every module by itself.

# g++ 12 reports maybe-uninitialized falsely for std::optional members at -O2 and above, and restrict and
# stringop-overflow for std::string's own inlined copies ("T" + std::to_string(i)) in a Release build: warn, do
# not fail, so that every build type scripts/test names compiles.
set(HALVOREN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-error=maybe-uninitialized)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND HALVOREN_WARNINGS -Wno-error=restrict -Wno-error=stringop-overflow)
endif()

# What most files include: Qt's core, painting and widget classes, QCoro's task, nlohmann/json and the
# standard containers and streams. Only headers that change with the toolchain belong here: a project header
# in this list would compile every file again whenever it changes. The one exception, foundation/async/task.h,
# must come before QCoro's header so that a dropped task does not compile.
set(HALVOREN_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
    <QtCore/QMap> <QtCore/QSet> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QPointer> <QtCore/QTimer>
    <QtCore/QEvent> <QtCore/QUrl> <QtCore/QRegularExpression> <QtCore/QLocale>
    <QtGui/QColor> <QtGui/QFont> <QtGui/QFontMetricsF> <QtGui/QPainter> <QtGui/QPainterPath> <QtGui/QPixmap>
    <QtGui/QImage> <QtGui/QMouseEvent> <QtGui/QKeyEvent>
    <QtWidgets/QWidget> <QtWidgets/QBoxLayout> <QtWidgets/QLabel> <QtWidgets/QScrollArea>
    "${PROJECT_SOURCE_DIR}/foundation/async/task.h" <nlohmann/json.hpp>
    <algorithm> <chrono> <cmath> <coroutine> <exception> <functional> <map> <memory> <optional> <ostream>
    <sstream> <stdexcept> <string> <string_view> <tuple> <unordered_map> <utility> <variant> <vector>)
# Tests add GoogleTest, GoogleMock, QTest and the helpers of foundation/testing.
set(HALVOREN_TEST_PCH_HEADERS
    ${HALVOREN_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h> <QtTest/QTest> <QtWidgets/QApplication>
    "${PROJECT_SOURCE_DIR}/foundation/testing/qt_printers.h"
    "${PROJECT_SOURCE_DIR}/foundation/testing/value_printers.h"
    "${PROJECT_SOURCE_DIR}/foundation/testing/run_async.h")

# Libraries are built as unity sources: two dozen files of a module compiled as one, so the headers they share
# are read, and the templates they share instantiated, once. File-local names must therefore be unique within
# a module. A unit's cost is mostly the provider, task and json templates it instantiates, which the files of a
# module have in common: a batch of 24 costs about two thirds of two batches of 12 (tasks application: 86
# CPU-s against 84 + 46).
option(HALVOREN_UNITY "Compile the libraries' sources in batches (unity build)" ON)
set(HALVOREN_UNITY_BATCH 24)
# Test sources too: a module's tests share one fixture header and its templates, which a batch compiles once
# (chat data tests: one batch of 16 takes 61 CPU-s, two batches of 8 take 37 + 58). Smaller batches than the
# libraries', because a test file instantiates far more per line and a unit's memory grows with it (the
# largest batches of 16 take 2 to 3 GB).
set(HALVOREN_TEST_UNITY_BATCH 16)

# Debug information of test sources in a Debug build: line tables and function names only (-g1), which is
# what a sanitizer's or a crash's stack trace needs, and about 15% less compile time and half the object
# size of -g for a test unit. Set it empty to step through tests with full variable information; the
# product's sources keep the build type's flags. CI sets -O0 (its flags are -O1 -g1: test sources keep -g1 and
# skip only the optimiser).
set(HALVOREN_TEST_DEBUG_FLAGS -g1 CACHE STRING "Flags of test sources in a Debug build, after the build type's own")

# GCC uses a precompiled header only where the macros it depends on are defined as when it was built, and each
# Qt module adds its own QT_<module>_LIB to the targets that link it: every target gets all of them, so that
# the same header serves them all (only QtTest's headers read these macros).
add_compile_definitions(QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_NETWORK_LIB QT_DBUS_LIB QT_WEBSOCKETS_LIB)

# QtTest for test sources: Qt6::Test defines the folder of each target (QT_TESTCASE_BUILDDIR/SOURCEDIR), which
# would make the shared precompiled header of tests unusable in every other folder, so tests use it through
# halvoren_qt_test, which leaves both out (nothing here uses QFINDTESTDATA): an absolute folder in the flags
# would also keep the compiler cache from serving a second checkout (a module's TEST_DEPS may still name
# Qt6::Test).
if(HALVOREN_BUILD_TESTS)
  add_library(halvoren_qt_test INTERFACE)
  target_include_directories(halvoren_qt_test INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(halvoren_qt_test INTERFACE QT_TESTLIB_LIB)
  target_link_libraries(halvoren_qt_test INTERFACE $<LINK_ONLY:Qt6::Test>)
endif()

# One precompiled header serves every library and one every test: a header per target costs about 150 MB of
# disk and its own compile. Reusing needs the same flags, so each kind has its own target; both are object
# libraries (position-independent code), and test sources are compiled into object libraries too.
if(HALVOREN_PCH)
  set(_pch_dir ${PROJECT_BINARY_DIR}/pch)
  file(CONFIGURE OUTPUT ${_pch_dir}/library_pch.cpp
       CONTENT "// Generated: the translation unit that builds the shared precompiled header.\n")
  add_library(halvoren_pch OBJECT ${_pch_dir}/library_pch.cpp)
  target_link_libraries(halvoren_pch PUBLIC Qt6::Widgets QCoro6::Coro nlohmann_json::nlohmann_json)
  target_compile_options(halvoren_pch PRIVATE ${HALVOREN_WARNINGS})
  target_precompile_headers(halvoren_pch PRIVATE ${HALVOREN_PCH_HEADERS})
  if(HALVOREN_BUILD_TESTS)
    file(CONFIGURE OUTPUT ${_pch_dir}/test_pch.cpp
         CONTENT "// Generated: the translation unit that builds the shared precompiled header of tests.\n")
    add_library(halvoren_test_pch OBJECT ${_pch_dir}/test_pch.cpp)
    target_include_directories(halvoren_test_pch PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(halvoren_test_pch PUBLIC Qt6::Widgets Qt6::Network halvoren_qt_test QCoro6::Coro
                          nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
    target_compile_options(halvoren_test_pch PRIVATE ${HALVOREN_WARNINGS}
                                                     $<$<CONFIG:Debug>:${HALVOREN_TEST_DEBUG_FLAGS}>)
    target_precompile_headers(halvoren_test_pch PRIVATE ${HALVOREN_TEST_PCH_HEADERS})
  endif()
endif()

function(halvoren_target_defaults target)
  target_compile_options(${target} PRIVATE ${HALVOREN_WARNINGS})
  get_target_property(_type ${target} TYPE)
  if(NOT _type STREQUAL "EXECUTABLE")
    if(HALVOREN_PCH)
      target_precompile_headers(${target} REUSE_FROM halvoren_pch)
      _halvoren_moc_unit_defaults(${target})
    endif()
    if(HALVOREN_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HALVOREN_UNITY_BATCH})
      # In a unity source every file is an included one, so GCC takes a coroutine frame holding a file-local
      # type for a header's type that leaks internal linkage; it is not.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Moc puts the classes of a target's headers into one generated unit, which is compiled even when it holds
# nothing (most modules keep their Q_OBJECT classes in sources that include their own .moc, and a test target's
# unit is always empty): with the shared precompiled header, loading that header is such a unit's whole cost,
# about 3 CPU-s each and a tenth of a cold build. A target none of whose headers moc would read compiles the
# unit without it; a header that gains a Q_OBJECT before the next configure still builds, only slower.
function(_halvoren_moc_unit_defaults target)
  if(NOT HALVOREN_PCH)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_headers)
  foreach(_source ${_sources})
    get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_dir})
    if(_path MATCHES "\\.h$")
      list(APPEND _headers ${_path})
    elseif(_path MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" "" _stem ${_path})
      foreach(_twin ${_stem}.h ${_stem}_p.h)
        if(EXISTS ${_twin})
          list(APPEND _headers ${_twin})
        endif()
      endforeach()
    endif()
  endforeach()
  foreach(_header ${_headers})
    file(STRINGS ${_header} _marks REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(_marks)
      return()
    endif()
  endforeach()
  get_target_property(_autogen ${target} AUTOGEN_BUILD_DIR)
  if(NOT _autogen)
    get_target_property(_binary ${target} BINARY_DIR)
    set(_autogen ${_binary}/${target}_autogen)
  endif()
  set_source_files_properties(${_autogen}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Flags of an object library of test sources.
function(_halvoren_test_defaults target)
  # The same debug flags as the shared test header's (GCC uses a precompiled header only with them).
  target_compile_options(${target} PRIVATE ${HALVOREN_WARNINGS} $<$<CONFIG:Debug>:${HALVOREN_TEST_DEBUG_FLAGS}>)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(HALVOREN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HALVOREN_TEST_UNITY_BATCH})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(HALVOREN_PCH)
    target_precompile_headers(${target} REUSE_FROM halvoren_test_pch)
    _halvoren_moc_unit_defaults(${target})
  else()
    # Without the shared header a test file still sees what it would give: GoogleTest, GoogleMock, QTest and
    # the helpers of foundation/testing.
    foreach(_header gtest/gtest.h gmock/gmock.h QtTest/QTest QtWidgets/QApplication
                    "${PROJECT_SOURCE_DIR}/foundation/testing/qt_printers.h"
                    "${PROJECT_SOURCE_DIR}/foundation/testing/value_printers.h"
                    "${PROJECT_SOURCE_DIR}/foundation/testing/run_async.h")
      target_compile_options(${target} PRIVATE "SHELL:-include ${_header}")
    endforeach()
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
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    halvoren_target_defaults(${name})
  else()
    add_library(${name} INTERFACE ${_headers})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(_tests AND HALVOREN_BUILD_TESTS)
    halvoren_test_sources(${name}_test SOURCES ${_tests} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()

# halvoren_unity_group(<name> TOPIC <prefix>... [TOPIC <prefix>...])
# Compiles the sources of module <name> (and of its tests) whose file names start with one of a topic's
# prefixes in batches of their own, and the others in batches as before, where the files fill more than one
# batch. Give it the files of a topic that
# include the same widely used headers (a module's message values, say), so that a change to one of those
# headers recompiles the topic's batch and not every batch of the module. A file goes to the first topic that
# names it. Call it after halvoren_module().
function(halvoren_unity_group name)
  if(NOT HALVOREN_UNITY)
    return()
  endif()
  set(_topics 0)
  foreach(_word ${ARGN})
    if(_word STREQUAL "TOPIC")
      math(EXPR _topics "${_topics} + 1")
    else()
      list(APPEND _prefixes_${_topics} ${_word})
    endif()
  endforeach()
  foreach(_target ${name} ${name}_test)
    if(NOT TARGET ${_target})
      continue()
    endif()
    get_target_property(_type ${_target} TYPE)
    get_target_property(_batch ${_target} UNITY_BUILD_BATCH_SIZE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR NOT _batch)
      continue()
    endif()
    get_target_property(_sources ${_target} SOURCES)
    # Files that fit in one batch stay in one: more batches would only cost their shared headers again.
    list(FILTER _sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH _sources _count)
    if(_count LESS_EQUAL _batch)
      continue()
    endif()
    foreach(_topic RANGE ${_topics})
      set(_files_${_topic})
    endforeach()
    foreach(_source ${_sources})
      get_filename_component(_file ${_source} NAME)
      set(_in 0)  # the rest
      foreach(_topic RANGE 1 ${_topics})
        foreach(_prefix ${_prefixes_${_topic}})
          string(FIND "${_file}" "${_prefix}" _at)
          if(_at EQUAL 0)
            set(_in ${_topic})
            break()
          endif()
        endforeach()
        if(NOT _in EQUAL 0)
          break()
        endif()
      endforeach()
      list(APPEND _files_${_in} ${_source})
    endforeach()
    foreach(_topic RANGE ${_topics})
      _halvoren_unity_batches(${_target} topic${_topic} ${_batch} ${_files_${_topic}})
    endforeach()
    set_target_properties(${_target} PROPERTIES UNITY_BUILD_MODE GROUP)
  endforeach()
endfunction()

# Gives the sources, in order, the unity groups <kind>_0, <kind>_1, ... of at most <batch> files each.
function(_halvoren_unity_batches target kind batch)
  set(_index 0)
  foreach(_source ${ARGN})
    math(EXPR _chunk "${_index} / ${batch}")
    set_source_files_properties(${_source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${kind}_${_chunk}")
    math(EXPR _index "${_index} + 1")
  endforeach()
endfunction()

# The test binary of the current folder: one per area of the repository, so that the linker runs five times
# rather than once per module.
function(_halvoren_test_area out)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(_rel MATCHES "^foundation(/|$)")
    set(_area foundation)
  elseif(_rel MATCHES "^halvoren_api(/|$)")
    set(_area api)
  elseif(_rel MATCHES "^app/core(/|$)")
    set(_area core)
  elseif(_rel MATCHES "^app/features(/|$)")
    set(_area features)
  else()
    set(_area main)
  endif()
  set(${out} ${_area} PARENT_SCOPE)
endfunction()

# halvoren_test_sources(<name> SOURCES <files>... DEPS <targets>...)
# Compiles gtest sources into the object library <name>, which joins the test binary <area>_tests of
# the current folder's area (foundation, api, core, features or main). Test names (suite and case) and
# names outside an anonymous namespace must be unique within an area.
function(halvoren_test_sources name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM ARG_DEPS REPLACE "^Qt6::Test$" halvoren_qt_test)
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} foundation_testing Qt6::Network halvoren_qt_test GTest::gtest
                        GTest::gmock)
  _halvoren_test_defaults(${name})
  _halvoren_test_area(_area)
  set_property(GLOBAL APPEND PROPERTY HALVOREN_TEST_OBJECTS_${_area} ${name})
  _halvoren_collect_test_labels(${_area} ${ARG_SOURCES})
  # A feature's tests also make a binary of their own (<feature>_feature_tests, see halvoren_add_test_binaries).
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(_rel MATCHES "^app/features/([a-z0-9_]+)")
    set_property(GLOBAL APPEND PROPERTY HALVOREN_FEATURES_WITH_TESTS ${CMAKE_MATCH_1})
    set_property(GLOBAL APPEND PROPERTY HALVOREN_TEST_OBJECTS_feature_${CMAKE_MATCH_1} ${name})
  endif()
endfunction()

# Labels: a test source with a line "// ctest-label: <label> (why)" (realtime: it needs real time, sockets or
# threads) gives its suites that ctest label, whatever binary builds it, so `ctest -L realtime` finds them.
# Suites are read at configure time from lines that start with TEST(, TEST_F(, TEST_P( (scripts/test
# configures each run); a typed suite that a helper header declares and the source instantiates
# (INSTANTIATE_TYPED_TEST_SUITE_P(<prefix>, …)) takes the label under its prefix.
function(_halvoren_collect_test_labels area)
  foreach(_source ${ARGN})
    get_filename_component(_path ${_source} ABSOLUTE)
    file(STRINGS ${_path} _marks REGEX "^// ctest-label: [a-z0-9_-]+" LIMIT_COUNT 1 ENCODING UTF-8)
    if(NOT _marks)
      continue()
    endif()
    string(REGEX REPLACE "^// ctest-label: ([a-z0-9_-]+).*" "\\1" _label "${_marks}")
    file(STRINGS ${_path} _declarations ENCODING UTF-8
         REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([A-Za-z0-9_]+,")
    foreach(_declaration ${_declarations})
      string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" _suite "${_declaration}")
      # Instantiated parameterised suites are named <prefix>/<suite>.
      set_property(GLOBAL APPEND PROPERTY HALVOREN_TEST_PATTERNS_${area}_${_label} "${_suite}.*" "*/${_suite}.*")
    endforeach()
    file(STRINGS ${_path} _instances ENCODING UTF-8
         REGEX "^INSTANTIATE_TYPED_TEST_SUITE_P\\([A-Za-z0-9_]+,")
    foreach(_instance ${_instances})
      string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" _prefix "${_instance}")
      set_property(GLOBAL APPEND PROPERTY HALVOREN_TEST_PATTERNS_${area}_${_label} "${_prefix}/*")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY HALVOREN_TEST_LABELS_${area} ${_label})
  endforeach()
endfunction()

# A test binary is made of object libraries; its own source is empty (main is foundation_testing's).
function(_halvoren_test_binary_source out)
  set(_file ${PROJECT_BINARY_DIR}/test_binary.cpp)
  file(CONFIGURE OUTPUT ${_file} CONTENT "// Generated: a test binary's objects come from its object libraries.\n")
  set(${out} ${_file} PARENT_SCOPE)
endfunction()

# What every test process runs with, in ctest and while ctest lists a binary's tests.
set(HALVOREN_TEST_ENVIRONMENT
    QT_QPA_PLATFORM=offscreen
    # A test that leaks fails: let each test finish or cancel what it started. cmake/lsan.supp lists only
    # memory that Qt or another system library keeps.
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0
    UBSAN_OPTIONS=print_stacktrace=1)

# A script that runs a test binary in HALVOREN_TEST_ENVIRONMENT.
function(_halvoren_test_launcher out)
  set(_file ${PROJECT_BINARY_DIR}/run_test)
  list(JOIN HALVOREN_TEST_ENVIRONMENT " " _exports)
  file(CONFIGURE OUTPUT ${_file} CONTENT "#!/bin/sh\n# Generated: runs a test binary in the environment of the tests.\nexport ${_exports}\nexec \"$@\"\n")
  file(CHMOD ${_file} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
       WORLD_EXECUTE)
  set(${out} ${_file} PARENT_SCOPE)
endfunction()

# _halvoren_discover_suites(<binary> <index> <filter> <label>): ctest lists the binary's suites that match
# <filter> when it starts (cmake/ListTestSuites.cmake, again only after the binary changed) and runs each suite
# as one test, so nothing runs at build time.
set(_HALVOREN_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)
# A suite that hangs fails on its own time-out, not after ten minutes of a CI run. A suite on fakes takes
# seconds even sanitized on a machine busy with the other tests; one that waits on real threads, sockets or a
# database (the realtime label) is given more. The end-to-end cases set their own (tests/e2e).
set(HALVOREN_UNIT_SUITE_TIMEOUT 180)
set(HALVOREN_REALTIME_SUITE_TIMEOUT 300)
function(_halvoren_discover_suites binary index filter label)
  _halvoren_test_launcher(_launcher)
  set(_timeout ${HALVOREN_UNIT_SUITE_TIMEOUT})
  if(label STREQUAL "realtime")
    set(_timeout ${HALVOREN_REALTIME_SUITE_TIMEOUT})
  endif()
  set(_base "${CMAKE_CURRENT_BINARY_DIR}/${binary}[${index}]")
  set(_include "${_base}_include.cmake")
  set(_tests "${_base}_tests.cmake")
  file(GENERATE OUTPUT "${_include}" CONTENT
"if(EXISTS \"$<TARGET_FILE:${binary}>\")
  if(NOT EXISTS \"${_tests}\" OR NOT \"${_tests}\" IS_NEWER_THAN \"$<TARGET_FILE:${binary}>\"
     OR NOT \"${_tests}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    set(TEST_BINARY \"$<TARGET_FILE:${binary}>\")
    set(TEST_LAUNCHER \"${_launcher}\")
    set(TEST_FILTER [==[${filter}]==])
    set(TEST_LABEL ${label})
    set(TEST_TIMEOUT ${_timeout})
    set(TEST_ENVIRONMENT \"${HALVOREN_TEST_ENVIRONMENT}\")
    set(TESTS_FILE \"${_tests}\")
    include(\"${_HALVOREN_LIST_SUITES_SCRIPT}\")
  endif()
  include(\"${_tests}\")
else()
  add_test(${binary}_NOT_BUILT ${binary}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()

# halvoren_add_test_binaries(): the test binaries of the areas, made once every module is known (called at the
# end of the top-level CMakeLists.txt). ctest runs each suite as one test (see _halvoren_discover_suites).
function(halvoren_add_test_binaries)
  _halvoren_test_binary_source(_source)
  foreach(_area foundation api core features main)
    get_property(_objects GLOBAL PROPERTY HALVOREN_TEST_OBJECTS_${_area})
    if(NOT _objects)
      continue()
    endif()
    set(_binary ${_area}_tests)
    add_executable(${_binary} ${_source})
    target_link_libraries(${_binary} PRIVATE ${_objects})
    target_compile_options(${_binary} PRIVATE ${HALVOREN_WARNINGS})
    _halvoren_fixed_address(${_binary})
    # What a test's sources open at run time (add_dependencies on their object library: a library, a helper
    # program) is built with the binary that runs them, also when that binary alone is built.
    foreach(_object ${_objects})
      get_target_property(_needs ${_object} MANUALLY_ADDED_DEPENDENCIES)
      if(_needs)
        add_dependencies(${_binary} ${_needs})
      endif()
    endforeach()
    # One listing per label (its suites only) and one for every other suite.
    get_property(_labels GLOBAL PROPERTY HALVOREN_TEST_LABELS_${_area})
    list(REMOVE_DUPLICATES _labels)
    set(_labelled)
    set(_index 0)
    foreach(_label ${_labels})
      get_property(_patterns GLOBAL PROPERTY HALVOREN_TEST_PATTERNS_${_area}_${_label})
      list(REMOVE_DUPLICATES _patterns)
      list(APPEND _labelled ${_patterns})
      string(JOIN ":" _filter ${_patterns})
      math(EXPR _index "${_index} + 1")
      _halvoren_discover_suites(${_binary} ${_index} "${_filter}" ${_label})
    endforeach()
    set(_rest_filter "*")
    if(_labelled)
      string(JOIN ":" _rest_filter ${_labelled})
      set(_rest_filter "-${_rest_filter}")
    endif()
    _halvoren_discover_suites(${_binary} 0 "${_rest_filter}" ${_area})
  endforeach()
  _halvoren_add_feature_test_binaries(${_source})
endfunction()

# One feature's tests alone, for a maintainer who works on that feature: `cmake --build build --target
# ideas_feature_tests` builds what the ideas feature's tests need and nothing of the other features' tests, and
# `build/run_test build/ideas_feature_tests` runs them in one process (in the tests' environment). They are left
# out of the default build and of ctest: CI runs the same objects through features_tests.
function(_halvoren_add_feature_test_binaries source)
  get_property(_features GLOBAL PROPERTY HALVOREN_FEATURES_WITH_TESTS)
  list(REMOVE_DUPLICATES _features)
  # The libraries the client opens at run time beside the application library (phone numbers, PDF, QR codes,
  # media): a feature's screens reach them through modules whose own tests are not in the binary.
  get_target_property(_opened_at_run_time app MANUALLY_ADDED_DEPENDENCIES)
  foreach(_feature ${_features})
    get_property(_objects GLOBAL PROPERTY HALVOREN_TEST_OBJECTS_feature_${_feature})
    set(_binary ${_feature}_feature_tests)
    add_executable(${_binary} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${_binary} PRIVATE ${_objects})
    target_compile_options(${_binary} PRIVATE ${HALVOREN_WARNINGS})
    _halvoren_fixed_address(${_binary})
    if(_opened_at_run_time)
      add_dependencies(${_binary} ${_opened_at_run_time})
    endif()
    foreach(_object ${_objects})
      get_target_property(_needs ${_object} MANUALLY_ADDED_DEPENDENCIES)
      if(_needs)
        add_dependencies(${_binary} ${_needs})
      endif()
    endforeach()
  endforeach()
endfunction()

# Test binaries are linked at a fixed address (not position-independent executables): a sanitized binary holds
# hundreds of megabytes of check data full of pointers, which the loader would otherwise relocate page by page
# at every start.
function(_halvoren_fixed_address binary)
  if(NOT WIN32 AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(${binary} PRIVATE -no-pie)
  endif()
  _halvoren_static_tls_libraries(${binary})
endfunction()

# A sanitized test binary loads the libraries with thread-locals that the client opens at run time with
# itself: libjpeg (Qt's JPEG plugin) and libprotobuf and abseil's hash sets (libphonenumber, behind the phone
# number library). The leak checker of g++ 12 misreads the thread-local block of a library opened at run time
# and crashes at exit ("Tracer caught signal 11"); loaded with the binary, its thread-locals sit in the static
# block.
function(_halvoren_static_tls_libraries binary)
  if(NOT HALVOREN_SANITIZE OR WIN32 OR APPLE)
    return()
  endif()
  find_library(HALVOREN_LIBJPEG NAMES libjpeg.so.62 jpeg)
  find_library(HALVOREN_LIBPROTOBUF NAMES protobuf)
  find_library(HALVOREN_LIBABSL_RAW_HASH_SET NAMES absl_raw_hash_set)
  foreach(_library HALVOREN_LIBJPEG HALVOREN_LIBPROTOBUF HALVOREN_LIBABSL_RAW_HASH_SET)
    if(${_library})
      target_link_options(${binary} PRIVATE "LINKER:--push-state,--no-as-needed" "${${_library}}"
                          "LINKER:--pop-state")
    endif()
  endforeach()
endfunction()

# halvoren_tests(<binary> SOURCES <files>... DEPS <targets>...)
# A gtest binary of its own (for tests that must not share a binary, like the end-to-end tests), registered
# with ctest as one test. Its main creates the Qt application on the offscreen platform.
function(halvoren_tests binary)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM ARG_DEPS REPLACE "^Qt6::Test$" halvoren_qt_test)
  _halvoren_test_binary_source(_source)
  add_library(${binary}_objects OBJECT ${ARG_SOURCES})
  target_link_libraries(${binary}_objects PUBLIC ${ARG_DEPS} foundation_testing Qt6::Network halvoren_qt_test
                        GTest::gtest GTest::gmock)
  _halvoren_test_defaults(${binary}_objects)
  add_executable(${binary} ${_source})
  target_link_libraries(${binary} PRIVATE ${binary}_objects)
  target_compile_options(${binary} PRIVATE ${HALVOREN_WARNINGS})
  _halvoren_fixed_address(${binary})
  add_test(NAME ${binary} COMMAND ${binary})
  set_tests_properties(${binary} PROPERTIES ENVIRONMENT "${HALVOREN_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()
