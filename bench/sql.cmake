halvoren_bench(bench_sql SOURCES ${CMAKE_CURRENT_LIST_DIR}/sql_bench.cpp
               DEPS app_core_storage_db foundation_sql SQLite::SQLite3)
