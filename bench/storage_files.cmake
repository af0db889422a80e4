# The stored file list with 50 and 1,000 files: time per scroll step. Built with widget_bench_main.cpp (a
# QApplication).
add_executable(bench_storage_files ${CMAKE_CURRENT_LIST_DIR}/storage_files_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_storage_files PRIVATE app_features_storage_presentation app_features_storage_domain
                      app_l10n app_core_theme app_core_motion app_core_ui_list foundation_async Qt6::Widgets
                      benchmark::benchmark)
target_include_directories(bench_storage_files PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_storage_files PRIVATE ${HALVOREN_WARNINGS})
