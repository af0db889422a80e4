# Start-up: time from process start to the first painted frame of the root view, and the resident memory
# then, for `halvoren`, for an empty Qt Widgets window started the same way, and for that window drawing one
# line in the bundled Inter.
if(TARGET halvoren)
  add_executable(startup_empty_window ${CMAKE_CURRENT_LIST_DIR}/startup_empty_window.cpp)
  target_link_libraries(startup_empty_window PRIVATE Qt6::Widgets)
  target_compile_options(startup_empty_window PRIVATE ${HALVOREN_WARNINGS})
  add_executable(startup_text_window ${CMAKE_CURRENT_LIST_DIR}/startup_empty_window.cpp)
  target_link_libraries(startup_text_window PRIVATE Qt6::Widgets)
  target_compile_options(startup_text_window PRIVATE ${HALVOREN_WARNINGS})
  target_compile_definitions(startup_text_window PRIVATE
                             HALVOREN_BENCH_TEXT_FONT="${PROJECT_SOURCE_DIR}/app/core/theme/fonts/Inter-Regular.otf")
  halvoren_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp DEPS Qt6::Core)
  add_dependencies(bench_startup halvoren startup_empty_window startup_text_window)
  target_compile_definitions(bench_startup PRIVATE HALVOREN_CLIENT_PATH="$<TARGET_FILE:halvoren>"
                             HALVOREN_EMPTY_WINDOW_PATH="$<TARGET_FILE:startup_empty_window>"
                             HALVOREN_TEXT_WINDOW_PATH="$<TARGET_FILE:startup_text_window>")
endif()
