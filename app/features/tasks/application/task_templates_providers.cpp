#include "app/features/tasks/application/task_templates_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "foundation/async/error.h"

#include <exception>

namespace halvoren {

QString taskPresetsCacheKey(const QString& workspaceId) {
  return QStringLiteral("tasks.presets.") + workspaceId;
}

std::shared_ptr<TaskTemplatesApi> buildTaskTemplatesApi(foundation::Ref& ref) {
  return std::make_shared<TaskTemplatesApi>(ref.watch(apiClientProvider));
}

QCoro::Task<QList<DutyTemplate>> loadDutyTemplates(foundation::Ref ref) {
  const auto workspaceId = ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
  if (!workspaceId) co_return QList<DutyTemplate>{};
  auto api = ref.watch(taskTemplatesApiProvider);
  const auto templates = co_await api->listTemplates(QStringLiteral("RECURRING"));
  QList<DutyTemplate> duties;
  for (const auto& t : templates) {
    if (t.recurrence) duties.append(DutyTemplate::fromResponse(t));
  }
  co_return duties;
}

QCoro::Task<DutyTemplate> loadDutyTemplate(foundation::Ref ref, qint64 templateId) {
  const auto workspaceId = ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
  if (!workspaceId) throw Error(QStringLiteral("Not authenticated"));
  auto api = ref.watch(taskTemplatesApiProvider);
  co_return DutyTemplate::fromResponse(co_await api->getTemplate(templateId));
}

QCoro::Task<QList<TaskPreset>> loadTaskPresets(foundation::Ref ref) {
  const auto workspaceId = ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
  if (!workspaceId) co_return QList<TaskPreset>{};
  auto api = ref.watch(taskTemplatesApiProvider);
  auto kv = ref.watch(kvDaoProvider);
  const QString cacheKey = taskPresetsCacheKey(*workspaceId);
  // Kept for this workspace only while it is still the session's when the list lands.
  const WriteTicket ticket = kv->ticket();
  std::exception_ptr failure;
  try {
    const auto templates = co_await api->listTemplates(QStringLiteral("PRESET"));
    QList<TaskPreset> presets;
    for (const auto& t : templates) {
      if (!t.recurrence) presets.append(TaskPreset::fromTemplate(t));
    }
    co_await kv->setStringFor(cacheKey, TaskPreset::encodeList(presets), ticket);
    co_return presets;
  } catch (const TasksException&) {
    failure = std::current_exception();
  }
  // The server failed: the last list of this workspace, when there is a readable one.
  const std::optional<QString> cached = co_await kv->getString(cacheKey);
  if (cached) {
    if (auto presets = TaskPreset::decodeList(*cached)) co_return *presets;
  }
  std::rethrow_exception(failure);
}

bool computeCanManageTaskPresets(foundation::Ref& ref) {
  const auto membership = currentMembership(ref);
  return membership && membership->permissions.contains(taskTemplateManagePermission);
}

const foundation::Provider<std::shared_ptr<TaskTemplatesApi>> taskTemplatesApiProvider =
    foundation::Provider<std::shared_ptr<TaskTemplatesApi>>::autoDispose(
        QStringLiteral("taskTemplatesApiProvider"), buildTaskTemplatesApi);

const foundation::FutureProvider<QList<DutyTemplate>> dutyTemplatesProvider =
    foundation::FutureProvider<QList<DutyTemplate>>::autoDispose(QStringLiteral("dutyTemplatesProvider"),
                                                                 loadDutyTemplates);

const foundation::FutureFamily<DutyTemplate, qint64> dutyTemplateProvider =
    foundation::FutureFamily<DutyTemplate, qint64>::autoDispose(QStringLiteral("dutyTemplateProvider"),
                                                                loadDutyTemplate);

const foundation::FutureProvider<QList<TaskPreset>> taskPresetsProvider =
    foundation::FutureProvider<QList<TaskPreset>>::autoDispose(QStringLiteral("taskPresetsProvider"),
                                                               loadTaskPresets);

const foundation::Provider<bool> canManageTaskPresetsProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canManageTaskPresetsProvider"), computeCanManageTaskPresets);

}  // namespace halvoren
