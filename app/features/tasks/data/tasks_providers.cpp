#include "app/features/tasks/data/tasks_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<TasksRepository>> tasksRepositoryProvider =
    foundation::Provider<std::shared_ptr<TasksRepository>>::keepAlive(
        QStringLiteral("tasksRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<TasksRepository>(
              std::make_shared<GeneratedTasksApi>(ref.watch(apiClientProvider)),
              ref.watch(appDatabaseProvider), ref.watch(tasksDaoProvider), ref.watch(taskProjectsDaoProvider),
              std::make_shared<KvTasksSyncTokenStore>(ref.watch(kvDaoProvider)),
              ref.watch(foundation::clockProvider));
        });

}  // namespace halvoren
