#include "app/features/tasks/data/tasks_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<TasksRepository>> tasksRepositoryProvider =
    foundation::Provider<std::shared_ptr<TasksRepository>>::keepAlive(
        QStringLiteral("tasksRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<TasksRepository>(
              std::make_shared<TasksApi>(ref.watch(apiClientProvider)), ref.watch(appDatabaseProvider),
              ref.watch(tasksDaoProvider), ref.watch(taskProjectsDaoProvider),
              std::make_shared<KvTasksSyncTokenStore>(ref.watch(kvDaoProvider)),
              ref.watch(foundation::clockProvider));
        });

}  // namespace halvoren
