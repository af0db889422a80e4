# Debug and CI builds link with mold (lld when mold is missing): the test binaries and the application library
# link in seconds instead of a minute each. Debug information goes to .dwo files beside the objects
# (-gsplit-dwarf), so the linker neither reads nor copies it, and binaries stay small. Both apply only where the
# compiler is GCC or Clang on an ELF platform; HALVOREN_FAST_LINK=OFF links with the compiler's default linker
# and keeps the debug information in the objects (to measure what both save).
option(HALVOREN_FAST_LINK "Link Debug builds with mold or lld, debug information in .dwo files" ON)
if(HALVOREN_FAST_LINK AND NOT WIN32 AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(HALVOREN_MOLD mold)
  find_program(HALVOREN_LLD NAMES ld.lld lld)
  if(HALVOREN_MOLD)
    set(_linker mold)
  elseif(HALVOREN_LLD)
    set(_linker lld)
  endif()
  if(_linker)
    add_link_options($<$<CONFIG:Debug>:-fuse-ld=${_linker}>)
    message(STATUS "linker (Debug): ${_linker}")
  endif()
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
  # What the linked binaries still carry of it (the name indexes of split DWARF, most of a Debug binary) goes in
  # compressed, and the static libraries only name their objects instead of holding a second copy: a Debug
  # build takes about half the disk.
  add_link_options($<$<CONFIG:Debug>:-Wl,--compress-debug-sections=zlib>)
  foreach(_lang C CXX)
    set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

