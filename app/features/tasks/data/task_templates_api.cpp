#include "app/features/tasks/data/task_templates_api.h"

#include "app/features/tasks/data/with_tasks_failures.h"
#include "halvoren_api/api/task_template_api.h"

namespace halvoren {
namespace {

template <typename Reply>
auto recordOf(Reply reply) {
  if (!reply.data) throw TasksException::emptyEnvelope(TaskTemplatesApi::emptyEnvelope);
  return std::move(reply.data->data);
}

template <typename Reply>
auto listOf(Reply reply) {
  if (!reply.data) return decltype(reply.data->data){};
  return std::move(reply.data->data);
}

}  // namespace

TaskTemplatesApi::TaskTemplatesApi(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::TaskTemplateApi>(std::move(client))) {}

QCoro::Task<QList<api::TaskTemplateResponse>> TaskTemplatesApi::listTemplates(QString kind) const {
  auto templates = api_;
  co_return listOf(co_await withTasksFailures(templates->listTaskTemplates(std::move(kind))));
}

QCoro::Task<api::TaskTemplateResponse> TaskTemplatesApi::getTemplate(qint64 templateId) const {
  auto templates = api_;
  co_return recordOf(co_await withTasksFailures(templates->getTaskTemplate(templateId)));
}

QCoro::Task<api::TaskTemplateResponse> TaskTemplatesApi::createTemplate(
    api::CreateTaskTemplateRequest request) const {
  auto templates = api_;
  co_return recordOf(co_await withTasksFailures(templates->createTaskTemplate(std::move(request))));
}

QCoro::Task<api::TaskTemplateResponse> TaskTemplatesApi::updateTemplate(
    qint64 templateId, api::UpdateTaskTemplateRequest request) const {
  auto templates = api_;
  co_return recordOf(
      co_await withTasksFailures(templates->updateTaskTemplate(templateId, std::move(request))));
}

QCoro::Task<api::TaskTemplateResponse> TaskTemplatesApi::patchTemplate(qint64 templateId,
                                                                       foundation::Json fields) const {
  auto templates = api_;
  auto reply = co_await withTasksFailures(templates->patchTaskTemplate(templateId, std::move(fields)));
  if (!reply.data || !reply.data->data.is_object()) throw TasksException::emptyEnvelope(emptyEnvelope);
  co_return api::TaskTemplateResponse::fromJson(reply.data->data);
}

QCoro::Task<> TaskTemplatesApi::deleteTemplate(qint64 templateId) const {
  auto templates = api_;
  co_await withTasksFailures(templates->deleteTaskTemplate(templateId));
}

QCoro::Task<api::TaskResponse> TaskTemplatesApi::runNow(qint64 templateId) const {
  auto templates = api_;
  co_return recordOf(co_await withTasksFailures(templates->runTaskTemplate(templateId)));
}

QCoro::Task<QList<api::TaskTemplateExecutorResponse>> TaskTemplatesApi::replaceExecutors(
    qint64 templateId, QList<qint64> userIds) const {
  auto templates = api_;
  api::ReplaceTaskTemplateExecutorsRequest request{.userIds = std::move(userIds)};
  co_return listOf(
      co_await withTasksFailures(templates->replaceTaskTemplateExecutors(templateId, std::move(request))));
}

}  // namespace halvoren
