// EventFeedsGateway: asks the server for a new calendar feed of an event's programme, of the member's own
// schedule (EventFeedScopeValue::my, wire "MY") or of the whole programme (all, "ALL"). Every call issues a
// feed of its own; nothing is kept.
//
//   EventFeedsGateway feeds(ref.watch(apiClientProvider));
//   EventFeedSubscription feed = co_await feeds.createFeedSubscription(6, EventFeedScopeValue::my);
//
// Fails with EventsException: `unknown` for a success without its data, the mapped reason for every HTTP
// failure. UI thread only.
#pragma once

#include "app/features/events/domain/event_feed_subscription.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::foundation {
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren {

namespace api {
class EventsFeedApi;
}  // namespace api

class EventFeedsGateway {
 public:
  explicit EventFeedsGateway(std::shared_ptr<foundation::HttpClient> client);
  ~EventFeedsGateway();

  QCoro::Task<EventFeedSubscription> createFeedSubscription(qint64 eventId, EventFeedScopeValue scope);

 private:
  std::shared_ptr<api::EventsFeedApi> feedApi_;
};

// Over the session's shared HTTP client. Auto-dispose.
extern const foundation::Provider<std::shared_ptr<EventFeedsGateway>> eventFeedsGatewayProvider;

}  // namespace halvoren
