# The contacts list with 100 and 10,000 contacts: time per scroll step and per search keystroke. Built with
# widget_bench_main.cpp (a QApplication).
add_executable(bench_contacts_list ${CMAKE_CURRENT_LIST_DIR}/contacts_list_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/widget_bench_main.cpp)
target_link_libraries(bench_contacts_list PRIVATE app_features_contacts_presentation app_core_theme app_core_motion
                      foundation_async Qt6::Widgets benchmark::benchmark)
target_include_directories(bench_contacts_list PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(bench_contacts_list PRIVATE ${HALVOREN_WARNINGS})
