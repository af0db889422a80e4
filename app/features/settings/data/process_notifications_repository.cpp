#include "app/features/settings/data/process_notifications_repository.h"

#include "app/core/api/api_providers.h"
#include "app/features/settings/data/process_notifications_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

ProcessNotificationsRepository::ProcessNotificationsRepository(
    std::shared_ptr<api::WorkflowNotificationsApi> api)
    : api_(std::move(api)) {}

QCoro::Task<QList<api::ProcessSubscriptionResponse>> ProcessNotificationsRepository::listSubscriptions()
    const {
  auto apiObject = api_;
  std::optional<api::ListMyProcessSubscriptionsApiResponse> envelope;
  try {
    envelope = (co_await apiObject->listMyProcessSubscriptions()).data;
  } catch (const foundation::HttpException& e) {
    throw ProcessNotificationsException::fromHttp(e);
  }
  co_return envelope ? envelope->data : QList<api::ProcessSubscriptionResponse>();
}

QCoro::Task<api::ProcessSubscriptionResponse> ProcessNotificationsRepository::setMuted(qint64 processId,
                                                                                       bool muted) const {
  auto apiObject = api_;
  std::optional<api::UpdateMyProcessSubscriptionApiResponse> envelope;
  try {
    envelope = (co_await apiObject->updateMyProcessSubscription(processId,
                                                                api::UpdateProcessSubscriptionRequest{muted}))
                   .data;
  } catch (const foundation::HttpException& e) {
    throw ProcessNotificationsException::fromHttp(e);
  }
  if (!envelope)
    throw ProcessNotificationsException(std::nullopt, u"Empty response from updateMyProcessSubscription"_s);
  co_return envelope->data;
}

const foundation::Provider<WorkflowNotificationsApiFactory> workflowNotificationsApiFactoryProvider =
    foundation::Provider<WorkflowNotificationsApiFactory>::autoDispose(
        u"workflowNotificationsApiFactoryProvider"_s,
        [](foundation::Ref&) -> WorkflowNotificationsApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::WorkflowNotificationsApi>(std::move(client));
          };
        });

const foundation::Provider<std::shared_ptr<ProcessNotificationsRepository>>
    processNotificationsRepositoryProvider =
        foundation::Provider<std::shared_ptr<ProcessNotificationsRepository>>::autoDispose(
            u"processNotificationsRepositoryProvider"_s, [](foundation::Ref& ref) {
              const WorkflowNotificationsApiFactory factory =
                  ref.watch(workflowNotificationsApiFactoryProvider);
              return std::make_shared<ProcessNotificationsRepository>(factory(ref.watch(apiClientProvider)));
            });

}  // namespace halvoren
