#include "app/features/tasks/application/duty_templates_controller.h"

#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

const QString fixedMode = QStringLiteral("FIXED");

template <typename PriorityEnum>
PriorityEnum priorityOf(const QString& priority) {
  if (priority == u"LOW") return PriorityEnum::LOW;
  if (priority == u"HIGH") return PriorityEnum::HIGH;
  return PriorityEnum::NORMAL;
}

void invalidate(foundation::ProviderContainer* container, std::optional<qint64> templateId) {
  if (container->isDisposed()) return;
  if (templateId) container->invalidate(dutyTemplateProvider(*templateId));
  container->invalidate(dutyTemplatesProvider);
}

}  // namespace

api::CreateTaskTemplateRequest DutyTemplatesController::createRequest(const DutyDraft& draft) {
  using Rotation = api::CreateTaskTemplateRequestRotationModeEnum;
  using Scope = api::CreateTaskTemplateRequestScopeTypeEnum;
  const bool fixed = draft.rotationMode == fixedMode;
  api::CreateTaskTemplateRequest request;
  request.title = draft.title.trimmed();
  request.recurrence = draft.recurrence.toWire();
  request.rotationMode = fixed ? Rotation::FIXED : Rotation::ROUND_ROBIN;
  request.priority = priorityOf<api::CreateTaskTemplateRequestPriorityEnum>(draft.priority);
  request.needsAcceptance = draft.needsAcceptance;
  request.scopeType = draft.scopeType == u"MINISTRY" ? Scope::MINISTRY
                      : draft.scopeType == u"GROUP"  ? Scope::GROUP
                                                     : Scope::NONE;
  if (draft.scopeType != u"NONE") request.scopeId = draft.scopeId;
  request.projectId = draft.projectId;
  if (fixed) request.fixedAssigneeId = draft.fixedAssigneeId;
  if (!fixed) request.executorUserIds = draft.executorUserIds;
  return request;
}

QCoro::Task<qint64> DutyTemplatesController::create(DutyDraft draft) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  auto request = createRequest(draft);
  const auto created = co_await api->createTemplate(std::move(request));
  invalidate(container, std::nullopt);
  co_return created.id;
}

QCoro::Task<> DutyTemplatesController::update(qint64 templateId, QString title, QString priority,
                                              bool needsAcceptance, DutyRecurrence recurrence,
                                              QString rotationMode, std::optional<qint64> fixedAssigneeId) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  api::UpdateTaskTemplateRequest request;
  request.title = title.trimmed();
  request.priority = priorityOf<api::UpdateTaskTemplateRequestPriorityEnum>(priority);
  request.needsAcceptance = needsAcceptance;
  request.recurrence = recurrence.toWire();
  request.rotationMode = rotationMode == fixedMode
                             ? api::UpdateTaskTemplateRequestRotationModeEnum::FIXED
                             : api::UpdateTaskTemplateRequestRotationModeEnum::ROUND_ROBIN;
  request.fixedAssigneeId = fixedAssigneeId;
  co_await api->updateTemplate(templateId, std::move(request));
  invalidate(container, templateId);
}

QCoro::Task<> DutyTemplatesController::replaceExecutors(qint64 templateId, QList<qint64> userIds) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  co_await api->replaceExecutors(templateId, std::move(userIds));
  invalidate(container, templateId);
}

QCoro::Task<> DutyTemplatesController::setActive(qint64 templateId, bool active) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  api::UpdateTaskTemplateRequest request;
  request.active = active;
  co_await api->updateTemplate(templateId, std::move(request));
  invalidate(container, templateId);
}

QCoro::Task<api::TaskResponse> DutyTemplatesController::runNow(qint64 templateId) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  api::TaskResponse task = co_await api->runNow(templateId);
  invalidate(container, templateId);
  if (!container->isDisposed()) {
    auto sync = container->read(tasksSyncServiceProvider);
    co_await sync->refresh();
  }
  co_return task;
}

QCoro::Task<> DutyTemplatesController::remove(qint64 templateId) {
  auto* container = container_;
  auto api = container->read(taskTemplatesApiProvider);
  co_await api->deleteTemplate(templateId);
  invalidate(container, std::nullopt);
}

const foundation::Provider<std::shared_ptr<DutyTemplatesController>> dutyTemplatesControllerProvider =
    foundation::Provider<std::shared_ptr<DutyTemplatesController>>::autoDispose(
        QStringLiteral("dutyTemplatesControllerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<DutyTemplatesController>(ref.container()); });

}  // namespace halvoren
