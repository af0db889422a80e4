# An unsized (chunked) 1 GiB download from a loopback server into a writer that stalls, through the real
# transport: the peak of resident memory it adds, and what stays after one that fails half-way.
halvoren_bench(bench_http_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/http_stream_bench.cpp DEPS foundation_http)
