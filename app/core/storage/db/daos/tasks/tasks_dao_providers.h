// Providers of the task data access objects, built on the open local database.
//
//   auto tasks = ref.watch(tasksDaoProvider);
//   auto ops = ref.watch(taskOpsDaoProvider);
//   auto projects = ref.watch(taskProjectsDaoProvider);
//
// Keep-alive: each object lives as long as the container (rebuilt only if the database provider is).
// UI thread only.
#pragma once

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto tasksDaoProvider = foundation::Provider<std::shared_ptr<TasksDao>>::keepAlive(
    QStringLiteral("tasksDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<TasksDao>(ref.watch(appDatabaseProvider)); });

inline const auto taskOpsDaoProvider = foundation::Provider<std::shared_ptr<TaskOpsDao>>::keepAlive(
    QStringLiteral("taskOpsDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<TaskOpsDao>(ref.watch(appDatabaseProvider)); });

inline const auto taskProjectsDaoProvider = foundation::Provider<std::shared_ptr<TaskProjectsDao>>::keepAlive(
    QStringLiteral("taskProjectsDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<TaskProjectsDao>(ref.watch(appDatabaseProvider)); });

}  // namespace halvoren
