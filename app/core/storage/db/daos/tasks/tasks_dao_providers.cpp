#include "app/core/storage/db/daos/tasks/tasks_dao_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<TasksDao>> tasksDaoProvider =
    foundation::Provider<std::shared_ptr<TasksDao>>::keepAlive(
        QStringLiteral("tasksDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<TasksDao>(ref.watch(appDatabaseProvider)); });

const foundation::Provider<std::shared_ptr<TaskOpsDao>> taskOpsDaoProvider =
    foundation::Provider<std::shared_ptr<TaskOpsDao>>::keepAlive(
        QStringLiteral("taskOpsDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<TaskOpsDao>(ref.watch(appDatabaseProvider)); });

const foundation::Provider<std::shared_ptr<TaskProjectsDao>> taskProjectsDaoProvider =
    foundation::Provider<std::shared_ptr<TaskProjectsDao>>::keepAlive(
        QStringLiteral("taskProjectsDaoProvider"), [](foundation::Ref& ref) {
          return std::make_shared<TaskProjectsDao>(ref.watch(appDatabaseProvider));
        });

}  // namespace halvoren
