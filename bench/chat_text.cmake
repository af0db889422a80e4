halvoren_bench(bench_chat_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_text_bench.cpp DEPS app_features_chat_text)
