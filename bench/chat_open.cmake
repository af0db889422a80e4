# Opening a chat from the chats tab: from a click on a chat row to the first painted frame of its 50 cached
# messages, with the providers wired as start-up wires them, next to the same window showing a plain
# QListWidget of the same texts from a click; and the chat open at its newest message through a day of another
# member's messages, its cost per message in the last hour against the first and the memory the day added
# (live traffic from the local backend is in chat_live.cmake). A QApplication binary of its
# own (bench_main.cpp makes a QCoreApplication).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(bench_chat_open ${CMAKE_CURRENT_LIST_DIR}/chat_open_bench.cpp)
target_link_libraries(bench_chat_open PRIVATE app_main app_features_chat_tab app_features_chat_screen
                      app_features_chat_data app_core_storage_db app_core_storage_db_daos_chat app_core_theme
                      foundation_async foundation_http foundation_ports Qt6::Widgets Qt6::Test
                      benchmark::benchmark)
target_include_directories(bench_chat_open PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_chat_open PRIVATE ${HALVOREN_WARNINGS})
