halvoren_bench(bench_chat SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/chat_list_bench.cpp
                          ${CMAKE_CURRENT_LIST_DIR}/chat_burst_bench.cpp
               DEPS app_features_chat_data app_features_chat_domain app_features_chat_application
                    app_features_chat_list app_core_storage_db app_core_storage_db_daos_chat foundation_sql
                    foundation_json app_features_chat_conversation foundation_http)
