// showEventFeedSheet: "Add to calendar" of an event's page. The member picks the feed's scope ("My
// schedule" or "Full schedule"), the server issues a feed, and the share sheet offers "Add to Google
// Calendar" (the web calendar's subscribe page, opened outside the client) and "Copy link" (the feed's
// address on the clipboard, then "Link copied"). Each run issues a feed of its own; nothing is kept.
//
//   foundation::spawn(showEventFeedSheet(QPointer<QWidget>(page), &container, eventId), u"[EventFeed]"_s);
//
// Failures are toasts: "Couldn't get the link — try again" when the server fails or the feed has no
// address, "No app to open the subscription" when the link cannot be opened. Nothing more is shown once the
// page has left the screen. Keys: "event-feed-scope-sheet", "event-feed-scope-my", "event-feed-scope-all",
// "event-feed-share-sheet", "event-feed-google", "event-feed-copy", "event-feed-cancel". UI thread only.
#pragma once

#include "app/features/events/domain/event_feed_subscription.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

namespace halvoren {

QCoro::Task<> showEventFeedSheet(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                 qint64 eventId);
QCoro::Task<> handOffEventFeed(QPointer<QWidget> context, foundation::ProviderContainer* container,
                               EventFeedSubscription subscription);
// Opens `uri` outside the client; the toast when it cannot be opened.
void launchEventFeedUri(QPointer<QWidget> context, foundation::ProviderContainer* container, QUrl uri);

}  // namespace halvoren
