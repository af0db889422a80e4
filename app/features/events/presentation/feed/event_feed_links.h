// The links of an issued calendar feed: the outside web calendar's subscribe page for the feed's address
// (`cid` = the address encoded as a URI component, so that "?", "&", "=" and spaces inside it stay one
// parameter), and its origin, a setting.
//
//   std::optional<QUrl> link = googleCalendarUri(feed, container.read(eventFeedWebCalendarOriginProvider));
//   // https://calendar.google.com/calendar/render?cid=https%3A%2F%2Fapi.test%2Ffeeds%2Fa%3Fk%3D1%26s%3D2
//
// Pure, except the provider; any thread.
#pragma once

#include "app/features/events/domain/event_feed_subscription.h"

#include "foundation/di/provider.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace halvoren {

// Every character but letters, digits and - _ . ! ~ * ' ( ) percent-encoded from its UTF-8 bytes.
QByteArray encodeUriComponent(const QString& text);

// None when the feed has no address.
std::optional<QUrl> googleCalendarUri(const EventFeedSubscription& feed, const QUrl& webCalendarOrigin);

// "https://calendar.google.com".
extern const foundation::Provider<QUrl> eventFeedWebCalendarOriginProvider;

}  // namespace halvoren
