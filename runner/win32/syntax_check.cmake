# Checks the syntax of every Windows runner source, and of the Qt-free Windows halves of foundation/ports
# (*_win32.cpp), with the MinGW-w64 cross compiler (no Qt on that side).
# cmake -DCOMPILER=x86_64-w64-mingw32-g++ -DSOURCE_DIR=<repository> -P syntax_check.cmake
file(GLOB _sources ${SOURCE_DIR}/runner/win32/*.cpp ${SOURCE_DIR}/runner/shared/*.cpp
                   ${SOURCE_DIR}/foundation/ports/*_win32.cpp)
list(FILTER _sources EXCLUDE REGEX "_test\\.cpp$")
foreach(_source IN LISTS _sources)
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror -municode -DUNICODE -D_UNICODE
                          -I${SOURCE_DIR} ${_source}
                  RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "MinGW syntax check failed for ${_source}:\n${_out}${_err}")
  endif()
  message(STATUS "ok: ${_source}")
endforeach()

# The resources (icon, version block, manifest) with the cross resource compiler next to the C++ compiler.
string(REGEX REPLACE "g\\+\\+(-[a-z0-9]+)?$" "windres" _windres "${COMPILER}")
if(EXISTS "${_windres}")
  execute_process(COMMAND ${_windres} -I${SOURCE_DIR}/runner/win32 ${SOURCE_DIR}/runner/win32/runner.rc -O coff
                          -o ${CMAKE_CURRENT_BINARY_DIR}/runner_rc_check.o
                  WORKING_DIRECTORY ${SOURCE_DIR}/runner/win32
                  RESULT_VARIABLE _result ERROR_VARIABLE _err)
  file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/runner_rc_check.o)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "windres failed for runner.rc:\n${_err}")
  endif()
  message(STATUS "ok: runner.rc")
endif()
