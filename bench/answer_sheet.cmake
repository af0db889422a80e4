# The answer sheet of a question with five 12-megapixel photos attached: the longest stall of the UI thread
# while ten characters are typed, before and after the thumbnails have come back, next to what decoding one of
# those photos at full size on the UI thread costs. Built with widget_bench_main.cpp (a QApplication).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(bench_answer_sheet ${CMAKE_CURRENT_LIST_DIR}/answer_sheet_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_answer_sheet PRIVATE app_features_chat_message_menus app_core_storage_media_cache
                      app_core_uploads app_core_theme foundation_async Qt6::Widgets Qt6::Test
                      benchmark::benchmark)
target_include_directories(bench_answer_sheet PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_answer_sheet PRIVATE ${HALVOREN_WARNINGS})
