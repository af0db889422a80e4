#include "app/features/events/domain/event_feed_subscription.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/events/domain/events_record_text.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/event_feeds_models.h"

#include <tuple>

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(EventFeedScopeValue scope) {
  return scope == EventFeedScopeValue::my ? u"EventFeedScopeValue.my"_s : u"EventFeedScopeValue.all"_s;
}

EventFeedSubscription EventFeedSubscription::fromResponse(const api::EventFeedSubscription& response) {
  return {
      .id = response.id,
      .scope = response.scope == api::EventFeedScope::MY ? EventFeedScopeValue::my : EventFeedScopeValue::all,
      .createdAt = response.createdAt,
      .feedUrl = response.feedUrl,
      .webcalUrl = response.webcalUrl,
      .lastUsedAt = response.lastUsedAt};
}

QString EventFeedSubscription::toString() const {
  return RecordTextForm(u"EventFeedSubscription")
      .field(u"id", id)
      .field(u"scope", halvoren::toString(scope))
      .field(u"createdAt", eventsInstantText(createdAt))
      .field(u"feedUrl", feedUrl)
      .field(u"webcalUrl", webcalUrl)
      .field(u"lastUsedAt", eventsInstantText(lastUsedAt))
      .text();
}

size_t qHash(const EventFeedSubscription& value, size_t seed) {
  return foundation::hashValue(
      std::tie(value.id, value.scope, value.createdAt, value.feedUrl, value.webcalUrl, value.lastUsedAt),
      seed);
}

}  // namespace halvoren
