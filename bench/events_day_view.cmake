# The day view of an event's programme with 10 and with 200 sessions in 6 tracks: time per scroll step and per
# minute tick of the clock. Built with widget_bench_main.cpp (a QApplication).
add_executable(bench_events_day_view ${CMAKE_CURRENT_LIST_DIR}/events_day_view_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_events_day_view PRIVATE app_features_events_day_view app_features_events_application
                      app_core_theme app_core_motion foundation_async foundation_di Qt6::Widgets benchmark::benchmark)
target_include_directories(bench_events_day_view PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_events_day_view PRIVATE ${HALVOREN_WARNINGS})
