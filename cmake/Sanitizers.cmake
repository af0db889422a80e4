# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build (CI turns this on).
# Any undefined behaviour report aborts the test that caused it; tests run with leak detection on
# (cmake/HalvorenModule.cmake) and cmake/lsan.supp lists the leaks that belong to system libraries.
# Three checks of UndefinedBehaviorSanitizer are left out: null and alignment (a check with its own data record at
# nearly every member access) and pointer-overflow. Together they made seven eighths of a test binary's data and
# a fifth of its compile time, and AddressSanitizer already stops a null or wild dereference.
if(HALVOREN_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize=null,alignment,pointer-overflow -fno-sanitize-recover=all
           -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(-fsanitize=address,undefined)
  message(STATUS "sanitizers: address, undefined")
endif()
