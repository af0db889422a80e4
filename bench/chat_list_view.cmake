# The message list under a long thread: time per scroll step and memory with 1,000 and 100,000 messages, and
# the time to the first painted frame of 50 messages next to a plain QListWidget; a chat of 50 phone photos
# scrolling into view through the media cache and the image workers, its longest stall and its scroll step
# next to the long thread's. Built with widget_bench_main.cpp (a QApplication).
add_executable(bench_chat_list_view ${CMAKE_CURRENT_LIST_DIR}/chat_list_view_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/chat_photos_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_chat_list_view PRIVATE app_features_chat_presentation app_core_storage_media_cache
                      app_core_storage_db app_core_api app_core_theme app_core_motion foundation_async
                      foundation_http foundation_di Qt6::Widgets benchmark::benchmark)
target_include_directories(bench_chat_list_view PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_chat_list_view PRIVATE ${HALVOREN_WARNINGS})
