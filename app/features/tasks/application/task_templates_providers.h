// The providers of duties and presets, both task templates on the server:
// - taskTemplatesApiProvider: the TaskTemplatesApi over the shared REST client;
// - dutyTemplatesProvider: the workspace's duties (templates of kind "RECURRING" with a recurrence), empty
//   without a request while not signed in with a workspace;
// - dutyTemplateProvider(id): one duty; fails with "Not authenticated" while not signed in;
// - taskPresetsProvider: the workspace's presets from the server (written to the key-value cache), else from
//   that cache when the server fails with a TasksException and the cache decodes;
// - canManageTaskPresetsProvider: the user holds "tasks:template:manage" in the active workspace.
//
//   auto duties = co_await ref.future(dutyTemplatesProvider);
//   ref.invalidate(taskPresetsProvider);   // after a change: the next reader fetches again
//
// All auto-dispose; they load again when the session's workspace changes. UI thread only.
#pragma once

#include "app/features/tasks/data/task_templates_api.h"
#include "app/features/tasks/domain/duty_template.h"
#include "app/features/tasks/domain/task_preset.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

inline const QString taskTemplateManagePermission = QStringLiteral("tasks:template:manage");

// "tasks.presets." + the workspace id.
QString taskPresetsCacheKey(const QString& workspaceId);

std::shared_ptr<TaskTemplatesApi> buildTaskTemplatesApi(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<TaskTemplatesApi>> taskTemplatesApiProvider;

QCoro::Task<QList<DutyTemplate>> loadDutyTemplates(foundation::Ref ref);
extern const foundation::FutureProvider<QList<DutyTemplate>> dutyTemplatesProvider;

QCoro::Task<DutyTemplate> loadDutyTemplate(foundation::Ref ref, qint64 templateId);
extern const foundation::FutureFamily<DutyTemplate, qint64> dutyTemplateProvider;

QCoro::Task<QList<TaskPreset>> loadTaskPresets(foundation::Ref ref);
extern const foundation::FutureProvider<QList<TaskPreset>> taskPresetsProvider;

bool computeCanManageTaskPresets(foundation::Ref& ref);
extern const foundation::Provider<bool> canManageTaskPresetsProvider;

}  // namespace halvoren
