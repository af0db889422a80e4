#include "app/features/tasks/application/task_presets_controller.h"

#include "app/features/tasks/application/task_templates_providers.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QSet>

namespace halvoren {
namespace {

using foundation::Json;

Json orNull(const std::optional<qint64>& value) { return value ? Json(*value) : Json(nullptr); }

Json textList(const QList<QString>& items) {
  Json list = Json::array();
  for (const QString& item : items) list.push_back(item.toStdString());
  return list;
}

Json idList(const QList<qint64>& ids) {
  Json list = Json::array();
  for (qint64 id : ids) list.push_back(id);
  return list;
}

}  // namespace

Json TaskPresetsController::buildPresetPatch(const TaskPreset& preset, const TaskPresetDraft& draft) {
  Json patch = Json::object();
  const QString title = draft.title.trimmed();
  if (!title.isEmpty() && title != preset.title) patch["title"] = title.toStdString();
  const QString description = draft.description.value_or(QString()).trimmed();
  if (description != preset.description.value_or(QString())) patch["description"] = description.toStdString();
  if (draft.priority != preset.priority) patch["priority"] = draft.priority.toStdString();
  if (draft.dueOffsetMinutes != preset.dueOffsetMinutes)
    patch["dueOffsetMinutes"] = orNull(draft.dueOffsetMinutes);
  if (draft.fixedAssigneeId != preset.fixedAssigneeId)
    patch["fixedAssigneeId"] = orNull(draft.fixedAssigneeId);
  if (draft.projectId != preset.projectId) patch["projectId"] = orNull(draft.projectId);
  if (draft.needsAcceptance != preset.needsAcceptance) patch["needsAcceptance"] = draft.needsAcceptance;
  if (draft.checklist != preset.checklist) patch["checklist"] = textList(draft.checklist);
  const QSet<qint64> draftTags(draft.tagIds.begin(), draft.tagIds.end());
  const bool tagsDiffer = draft.tagIds.size() != preset.tagIds.size() ||
                          std::any_of(preset.tagIds.begin(), preset.tagIds.end(),
                                      [&](qint64 tag) { return !draftTags.contains(tag); });
  if (tagsDiffer) patch["tagIds"] = idList(draft.tagIds);
  return patch;
}

QCoro::Task<qint64> TaskPresetsController::create(TaskPresetDraft draft) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  api::CreateTaskTemplateRequest request;
  request.title = draft.title.trimmed();
  const QString description = draft.description.value_or(QString()).trimmed();
  if (!description.isEmpty()) request.description = description;
  if (draft.priority == u"LOW") request.priority = api::CreateTaskTemplateRequestPriorityEnum::LOW;
  if (draft.priority == u"HIGH") request.priority = api::CreateTaskTemplateRequestPriorityEnum::HIGH;
  if (draft.needsAcceptance) request.needsAcceptance = true;
  if (!draft.checklist.isEmpty()) request.checklist = draft.checklist;
  if (!draft.tagIds.isEmpty()) request.tagIds = draft.tagIds;
  request.dueOffsetMinutes = draft.dueOffsetMinutes;
  request.fixedAssigneeId = draft.fixedAssigneeId;
  request.projectId = draft.projectId;
  const auto created = co_await api->createTemplate(std::move(request));
  if (!container->isDisposed()) container->invalidate(taskPresetsProvider);
  co_return created.id;
}

QCoro::Task<> TaskPresetsController::update(qint64 presetId, TaskPreset preset, TaskPresetDraft draft) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  Json patch = buildPresetPatch(preset, draft);
  if (patch.empty()) co_return;
  co_await api->patchTemplate(presetId, std::move(patch));
  if (!container->isDisposed()) container->invalidate(taskPresetsProvider);
}

QCoro::Task<> TaskPresetsController::rename(qint64 presetId, QString title) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  api::UpdateTaskTemplateRequest request;
  request.title = title.trimmed();
  co_await api->updateTemplate(presetId, std::move(request));
  if (!container->isDisposed()) container->invalidate(taskPresetsProvider);
}

QCoro::Task<> TaskPresetsController::remove(qint64 presetId) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  co_await api->deleteTemplate(presetId);
  if (!container->isDisposed()) container->invalidate(taskPresetsProvider);
}

const foundation::Provider<std::shared_ptr<TaskPresetsController>> taskPresetsControllerProvider =
    foundation::Provider<std::shared_ptr<TaskPresetsController>>::autoDispose(
        QStringLiteral("taskPresetsControllerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<TaskPresetsController>(ref.container()); });

}  // namespace halvoren
