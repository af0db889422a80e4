# Compiles through ccache when it is installed. The sloppiness settings let ccache serve
# objects built with precompiled headers.
find_program(HALVOREN_CCACHE ccache)
if(HALVOREN_CCACHE)
  set(_launcher
      ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${HALVOREN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  message(STATUS "ccache: ${HALVOREN_CCACHE}")
endif()
