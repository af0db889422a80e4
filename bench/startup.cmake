# Start-up: time from process start to the first painted frame of the root view, and the resident memory
# then, for `halvoren` and for an empty Qt Widgets window started the same way.
if(TARGET halvoren)
  add_executable(startup_empty_window ${CMAKE_CURRENT_LIST_DIR}/startup_empty_window.cpp)
  target_link_libraries(startup_empty_window PRIVATE Qt6::Widgets)
  target_compile_options(startup_empty_window PRIVATE ${HALVOREN_WARNINGS})
  halvoren_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp DEPS Qt6::Core)
  add_dependencies(bench_startup halvoren startup_empty_window)
  target_compile_definitions(bench_startup PRIVATE HALVOREN_CLIENT_PATH="$<TARGET_FILE:halvoren>"
                             HALVOREN_EMPTY_WINDOW_PATH="$<TARGET_FILE:startup_empty_window>")
endif()
