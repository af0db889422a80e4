#include "app/features/events/data/event_feeds_gateway.h"

#include "app/core/api/api_providers.h"
#include "app/features/events/data/events_request_failure.h"
#include "app/features/events/domain/events_exception.h"

#include "foundation/http/http_exception.h"
#include "halvoren_api/api/events_feed_api.h"
#include "halvoren_api/model/event_feeds_models.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<EventFeedSubscription> issuedFeedOf(
    QCoro::Task<api::ApiReply<api::CreateEventFeedApiResponse>> call) {
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<api::CreateEventFeedApiResponse>> reply;
  try {
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) throw mapEventsHttpException(*failure);
  if (!reply->data) throw EventsException(EventsErrorReason::unknown);
  co_return EventFeedSubscription::fromResponse(reply->data->data);
}

}  // namespace

EventFeedsGateway::EventFeedsGateway(std::shared_ptr<foundation::HttpClient> client)
    : feedApi_(std::make_shared<api::EventsFeedApi>(std::move(client))) {}

EventFeedsGateway::~EventFeedsGateway() = default;

QCoro::Task<EventFeedSubscription> EventFeedsGateway::createFeedSubscription(qint64 eventId,
                                                                             EventFeedScopeValue scope) {
  api::CreateEventFeedRequest request;
  request.scope = scope == EventFeedScopeValue::my ? api::EventFeedScope::MY : api::EventFeedScope::ALL;
  return issuedFeedOf(feedApi_->createEventFeed(eventId, std::move(request)));
}

const foundation::Provider<std::shared_ptr<EventFeedsGateway>> eventFeedsGatewayProvider =
    foundation::Provider<std::shared_ptr<EventFeedsGateway>>::autoDispose(
        u"eventFeedsGatewayProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<EventFeedsGateway>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
