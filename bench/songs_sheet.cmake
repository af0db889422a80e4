# The chord sheet: parse, transpose, lay out and paint a 300-line sheet next to a 30-line one (per line), and
# the re-layout of a key change next to a plain QTextLayout of the same lyrics. Built with
# widget_bench_main.cpp (a QApplication).
add_executable(bench_songs_sheet ${CMAKE_CURRENT_LIST_DIR}/songs_sheet_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_songs_sheet PRIVATE app_features_songs_sheet_view app_features_songs_sheet
                      app_features_songs_domain app_core_theme foundation_async Qt6::Widgets benchmark::benchmark)
target_include_directories(bench_songs_sheet PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_songs_sheet PRIVATE ${HALVOREN_WARNINGS})
