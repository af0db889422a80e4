// TaskTemplatesApi: the tasks logic's door to the task template operations, shared by duties (kind
// "RECURRING") and presets (kind "PRESET"): each call's payload taken out of its envelope and every failure
// of the HTTP client turned into a TasksException.
//
//   TaskTemplatesApi api(client);
//   QList<api::TaskTemplateResponse> duties = co_await api.listTemplates(u"RECURRING"_s);
//   co_await api.patchTemplate(4, {{"projectId", nullptr}});   // a null clears the field
//
// A reply without payload is a TasksException "Empty envelope from the task templates API" for the calls that
// return a record, and an empty list for the two that return lists. Holds the REST object only; a call keeps
// it alive itself. UI thread only.
#pragma once

#include "foundation/json/json.h"
#include "halvoren_api/model/task_templates_models.h"
#include "halvoren_api/model/tasks_models.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class HttpClient;
}
namespace halvoren::api {
class TaskTemplateApi;
}

namespace halvoren {

class TaskTemplatesApi {
 public:
  static inline const QString emptyEnvelope = QStringLiteral("Empty envelope from the task templates API");

  explicit TaskTemplatesApi(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<QList<api::TaskTemplateResponse>> listTemplates(QString kind) const;
  QCoro::Task<api::TaskTemplateResponse> getTemplate(qint64 templateId) const;
  QCoro::Task<api::TaskTemplateResponse> createTemplate(api::CreateTaskTemplateRequest request) const;
  QCoro::Task<api::TaskTemplateResponse> updateTemplate(qint64 templateId,
                                                        api::UpdateTaskTemplateRequest request) const;
  // Sends `fields` as they are, nulls included; the reply's data read as a template (a misfit passes as is).
  QCoro::Task<api::TaskTemplateResponse> patchTemplate(qint64 templateId, foundation::Json fields) const;
  QCoro::Task<> deleteTemplate(qint64 templateId) const;
  // The task the run created.
  QCoro::Task<api::TaskResponse> runNow(qint64 templateId) const;
  QCoro::Task<QList<api::TaskTemplateExecutorResponse>> replaceExecutors(qint64 templateId,
                                                                         QList<qint64> userIds) const;

 private:
  std::shared_ptr<api::TaskTemplateApi> api_;
};

}  // namespace halvoren
