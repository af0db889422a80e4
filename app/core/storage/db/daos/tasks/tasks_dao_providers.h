// Providers of the task data access objects, built on the open local database.
//
//   auto tasks = ref.watch(tasksDaoProvider);
//   auto ops = ref.watch(taskOpsDaoProvider);
//   auto projects = ref.watch(taskProjectsDaoProvider);
//
// Keep-alive: each object lives as long as the container (rebuilt only if the database provider is).
// UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class TaskOpsDao;
class TaskProjectsDao;
class TasksDao;

extern const foundation::Provider<std::shared_ptr<TasksDao>> tasksDaoProvider;

extern const foundation::Provider<std::shared_ptr<TaskOpsDao>> taskOpsDaoProvider;

extern const foundation::Provider<std::shared_ptr<TaskProjectsDao>> taskProjectsDaoProvider;

}  // namespace halvoren
