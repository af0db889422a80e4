// EventFeedSubscription: a calendar feed of one event that the member created, for an outside calendar
// application: of the member's own programme (EventFeedScopeValue::my) or of the whole programme (all).
//
//   EventFeedSubscription feed = EventFeedSubscription::fromResponse(reply);
//   if (feed.webcalUrl) offerSubscribe(*feed.webcalUrl);
//
// The server's scope "MY" is `my`, every other scope `all`. Value equality over every field (an instant in
// UTC differs from the same instant in local time), a hash that agrees and the text form
// "EventFeedSubscription(id: 1, scope: EventFeedScopeValue.my, …)". Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventFeedSubscription;
}  // namespace api

enum class EventFeedScopeValue { my, all };

// "EventFeedScopeValue.my", "EventFeedScopeValue.all".
QString toString(EventFeedScopeValue scope);

struct EventFeedSubscription {
  qint64 id = 0;
  EventFeedScopeValue scope = EventFeedScopeValue::all;
  foundation::DateTime createdAt;
  std::optional<QString> feedUrl;
  std::optional<QString> webcalUrl;
  std::optional<foundation::DateTime> lastUsedAt;

  static EventFeedSubscription fromResponse(const api::EventFeedSubscription& response);
  QString toString() const;
  bool operator==(const EventFeedSubscription&) const = default;
};

size_t qHash(const EventFeedSubscription& value, size_t seed = 0);

}  // namespace halvoren
