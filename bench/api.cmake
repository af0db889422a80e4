halvoren_bench(bench_api SOURCES ${CMAKE_CURRENT_LIST_DIR}/api_bench.cpp DEPS halvoren_api)
