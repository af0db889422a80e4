#include "app/features/calendar/domain/calendar_feed_subscription.h"

namespace halvoren {

CalendarFeedSubscription CalendarFeedSubscription::fromResponse(const api::CalendarFeedSubscription& reply) {
  CalendarFeedSubscription out;
  out.id = reply.id;
  out.scope = reply.scope;
  out.calendarId = reply.calendarId;
  out.calendarName = reply.calendarName;
  out.label = reply.label;
  out.feedUrl = reply.feedUrl;
  out.webcalUrl = reply.webcalUrl;
  out.createdAt = reply.createdAt;
  out.lastUsedAt = reply.lastUsedAt;
  return out;
}

}  // namespace halvoren
