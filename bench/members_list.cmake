# The members list with 100 and 5,000 members: time per scroll step, and per update of the list. Built
# with widget_bench_main.cpp (a QApplication).
add_executable(bench_members_list ${CMAKE_CURRENT_LIST_DIR}/members_list_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_members_list PRIVATE app_features_membership_presentation app_core_theme app_core_motion
                      app_core_ui_list foundation_async Qt6::Widgets benchmark::benchmark)
target_include_directories(bench_members_list PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_members_list PRIVATE ${HALVOREN_WARNINGS})
