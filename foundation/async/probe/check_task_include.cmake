# Fails when a source includes a QCoro header itself: QCoro is reached only through foundation/async/task.h,
# which must come first for a dropped task to be a compile error.
#   cmake -DROOT=<repository> -P check_task_include.cmake
file(GLOB_RECURSE _sources RELATIVE ${ROOT}
     ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/foundation/*.h ${ROOT}/foundation/*.cpp
     ${ROOT}/halvoren_api/*.h ${ROOT}/halvoren_api/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp ${ROOT}/runner/*.h ${ROOT}/runner/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)
set(_offenders)
foreach(_source ${_sources})
  if(_source STREQUAL "foundation/async/task.h")
    continue()
  endif()
  file(STRINGS ${ROOT}/${_source} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](qcoro/|QCoro)")
  if(_hits)
    list(APPEND _offenders ${_source})
  endif()
endforeach()
if(_offenders)
  list(JOIN _offenders "\n  " _list)
  message(FATAL_ERROR "include \"foundation/async/task.h\" instead of QCoro's headers in:\n  ${_list}")
endif()
message(STATUS "every file reaches QCoro through foundation/async/task.h")
