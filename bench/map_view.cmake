# The in-app map on a 1280 x 800 window with every tile of the view in memory and 500 markers: time per pan
# step and per zoom step, beside the same map with no markers. Built with widget_bench_main.cpp (a QApplication).
add_executable(bench_map_view ${CMAKE_CURRENT_LIST_DIR}/map_view_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_map_view PRIVATE app_core_ui_map app_core_theme app_core_motion foundation_async
                      Qt6::Widgets benchmark::benchmark)
target_include_directories(bench_map_view PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_map_view PRIVATE ${HALVOREN_WARNINGS})
