# The task screens' member directory: one change of the workspace's member mirror, handed to the memo that
# keeps each member parsed, with 50 and with 5,000 members.
halvoren_bench(bench_task_people SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_people_bench.cpp
  DEPS app_features_tasks_application)
