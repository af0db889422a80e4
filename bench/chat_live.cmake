# The chats of a member on a busy day, on the client's own work end to end: the local test backend on a thread
# of its own, the client started through start-up's own path against it (realtime socket, REST, the database
# on disk, the home shell); another member's messages at 30 a second with the chat open and with the list
# alone, a chat in the background at 5 messages a second for a minute (half an hour with BENCH_SOAK_SECONDS=1800),
# the first open of an uncached 3,000-message chat, scrolling back through its history and the chats list's
# search, each beside the same requests made alone. A QApplication binary of its own.
if(TARGET halvoren_test_support)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(bench_chat_live ${CMAKE_CURRENT_LIST_DIR}/chat_live_bench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/busy_chat_backend.cpp ${CMAKE_CURRENT_LIST_DIR}/busy_chat_backend.h
                 ${CMAKE_CURRENT_LIST_DIR}/busy_chat_client.cpp ${CMAKE_CURRENT_LIST_DIR}/busy_chat_client.h
                 ${CMAKE_CURRENT_LIST_DIR}/recording_transport.cpp ${CMAKE_CURRENT_LIST_DIR}/recording_transport.h)
  target_link_libraries(bench_chat_live PRIVATE app_main halvoren_test_support app_features_chat_tab
                        app_features_chat_screen app_core_theme foundation_async foundation_http foundation_json
                        foundation_ports Qt6::Widgets Qt6::Test Qt6::Network benchmark::benchmark)
  target_include_directories(bench_chat_live PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(bench_chat_live PRIVATE ${HALVOREN_WARNINGS})
endif()
