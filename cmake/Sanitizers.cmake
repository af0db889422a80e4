# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build (CI turns this on).
# Any undefined behaviour report aborts the test that caused it; tests run with leak detection on
# (cmake/HalvorenModule.cmake) and cmake/lsan.supp lists the leaks that belong to system libraries.
if(HALVOREN_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(-fsanitize=address,undefined)
  message(STATUS "sanitizers: address, undefined")
endif()
