# The groups list with 40 and 2,000 groups: time per scroll step and per change of the filter. Built with
# widget_bench_main.cpp (a QApplication).
add_executable(bench_groups_list ${CMAKE_CURRENT_LIST_DIR}/groups_list_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_groups_list PRIVATE app_features_groups_list app_features_groups_application
                      app_core_theme app_core_motion app_core_ui_list foundation_async Qt6::Widgets
                      benchmark::benchmark)
target_include_directories(bench_groups_list PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_groups_list PRIVATE ${HALVOREN_WARNINGS})
