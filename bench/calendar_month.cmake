# The calendar's month grid with 600 and 6,000 occurrences over 8 calendars: the day keys folded, the dots of every
# day chosen and the grid painted. Built with widget_bench_main.cpp (a QApplication).
add_executable(bench_calendar_month ${CMAKE_CURRENT_LIST_DIR}/calendar_month_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_calendar_month PRIVATE app_features_calendar_module app_core_ui_calendar
                      app_core_theme app_core_motion foundation_async Qt6::Widgets benchmark::benchmark)
target_include_directories(bench_calendar_month PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_calendar_month PRIVATE ${HALVOREN_WARNINGS})
