# Start-up: time from process start to the client's first painted frame, and the resident memory
# then, for `halvoren`, for an empty Qt Widgets window started the same way, for that window drawing one
# line in the bundled Inter and for it drawing the faces of the signed-in first screen; and a signed-in start
# on a warm profile (its database written through the client's own stores) to the first frame that paints the
# chat list's rows.
if(TARGET halvoren)
  add_executable(startup_empty_window ${CMAKE_CURRENT_LIST_DIR}/startup_empty_window.cpp)
  target_link_libraries(startup_empty_window PRIVATE Qt6::Widgets)
  target_compile_options(startup_empty_window PRIVATE ${HALVOREN_WARNINGS})
  add_executable(startup_text_window ${CMAKE_CURRENT_LIST_DIR}/startup_empty_window.cpp)
  target_link_libraries(startup_text_window PRIVATE Qt6::Widgets)
  target_compile_options(startup_text_window PRIVATE ${HALVOREN_WARNINGS})
  target_compile_definitions(startup_text_window PRIVATE
                             HALVOREN_BENCH_TEXT_FONT="${PROJECT_SOURCE_DIR}/app/core/theme/fonts/Inter-Regular.ttf")
  add_executable(startup_faces_window ${CMAKE_CURRENT_LIST_DIR}/startup_empty_window.cpp)
  target_link_libraries(startup_faces_window PRIVATE Qt6::Widgets)
  target_compile_options(startup_faces_window PRIVATE ${HALVOREN_WARNINGS})
  target_compile_definitions(startup_faces_window PRIVATE
                             HALVOREN_BENCH_FACES_DIR="${PROJECT_SOURCE_DIR}/app/core/theme/fonts")
  halvoren_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/startup_signed_in_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/startup_probe.h
                 DEPS Qt6::Core app_core_session app_core_storage_db app_core_storage_db_daos_chat
                      app_core_storage_db_daos_kv app_core_storage_db_daos_tasks app_core_platform_secure
                      app_features_chat_data app_features_tasks_data foundation_ports foundation_http
                      foundation_json halvoren_keyring_session)
  add_dependencies(bench_startup halvoren startup_empty_window startup_text_window startup_faces_window)
  target_compile_definitions(bench_startup PRIVATE HALVOREN_CLIENT_PATH="$<TARGET_FILE:halvoren>"
                             HALVOREN_EMPTY_WINDOW_PATH="$<TARGET_FILE:startup_empty_window>"
                             HALVOREN_TEXT_WINDOW_PATH="$<TARGET_FILE:startup_text_window>"
                             HALVOREN_FACES_WINDOW_PATH="$<TARGET_FILE:startup_faces_window>")
endif()
