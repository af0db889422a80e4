// ProcessNotificationsRepository: the workflow processes that have written to the user, and switching one
// of them off or on again. HTTP failures become ProcessNotificationsException; others pass unchanged.
//
//   auto repo = container.read(processNotificationsRepositoryProvider);
//   QList<api::ProcessSubscriptionResponse> list = co_await repo->listSubscriptions();
//   api::ProcessSubscriptionResponse stored = co_await repo->setMuted(7, true);
//
// Holds one API object; its calls may outlive it. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/workflow_notifications_api.h"
#include "halvoren_api/model/workflows_models.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

namespace halvoren {

class ProcessNotificationsRepository {
 public:
  explicit ProcessNotificationsRepository(std::shared_ptr<api::WorkflowNotificationsApi> api);

  // In the server's order; a reply without a body is an empty list.
  QCoro::Task<QList<api::ProcessSubscriptionResponse>> listSubscriptions() const;
  // The subscription as the server stored it; a reply without one fails.
  QCoro::Task<api::ProcessSubscriptionResponse> setMuted(qint64 processId, bool muted) const;

 private:
  std::shared_ptr<api::WorkflowNotificationsApi> api_;
};

using WorkflowNotificationsApiFactory =
    std::function<std::shared_ptr<api::WorkflowNotificationsApi>(std::shared_ptr<foundation::HttpClient>)>;

extern const foundation::Provider<WorkflowNotificationsApiFactory> workflowNotificationsApiFactoryProvider;
// Made over the shared API client; rebuilt when the client or the factory changes.
extern const foundation::Provider<std::shared_ptr<ProcessNotificationsRepository>>
    processNotificationsRepositoryProvider;

}  // namespace halvoren
