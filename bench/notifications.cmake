# A day of messages (24 hours of 600) to a chat in the background through the desktop notification service
# and its key-value table on a real database: the cost per message in the last hour against the first, the
# chat's stored entry and the memory the day added.
halvoren_bench(bench_notifications SOURCES ${CMAKE_CURRENT_LIST_DIR}/notifications_bench.cpp
               DEPS app_core_notifications app_core_storage_db app_core_storage_db_daos_kv foundation_ports)
