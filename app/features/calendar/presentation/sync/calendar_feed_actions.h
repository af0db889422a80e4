// The hand-over actions of a feed subscription on the sync screen:
//
//   bool yes = co_await confirmCalendarFeedAction(this, title, message, confirmLabel);   // destructive dialog
//   std::optional<CalendarFeedMenuAction> a = co_await showCalendarFeedMenu(this, feed, rowKey, title);
//   co_await handOffCalendarFeed(container, this, feed, title);    // the share sheet, or "link unavailable"
//   co_await copyCalendarFeedLink(container, this, link);          // clipboard + "Link copied"
//   launchCalendarFeedUri(container, this, url);                   // outside; "Couldn't open …" when refused
//
// The menu offers "Copy link" only with both links; the share sheet "Add to Google Calendar" and "Copy link"
// with the feed address. Both copies copy the feed address; the webcal address is never copied or opened.
// Keys: "calendar-feed-menu-copy-<row>", "calendar-feed-menu-reset-<row>", "calendar-feed-menu-unsubscribe-<row>",
// "calendar-feed-google", "calendar-feed-copy", "calendar-feed-cancel". UI thread only.
#pragma once

#include "app/features/calendar/domain/calendar_feed_subscription.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class QWidget;

namespace halvoren {

enum class CalendarFeedMenuAction { copyLink, resetLink, unsubscribe };

QCoro::Task<bool> confirmCalendarFeedAction(QWidget* context, QString title, QString message,
                                            QString confirmLabel);
QCoro::Task<std::optional<CalendarFeedMenuAction>> showCalendarFeedMenu(QWidget* context,
                                                                        CalendarFeedSubscription subscription,
                                                                        QString rowKey, QString title);
QCoro::Task<> showCalendarFeedShareSheet(foundation::ProviderContainer* container, QWidget* context,
                                         CalendarFeedSubscription subscription, QString title);
QCoro::Task<> handOffCalendarFeed(foundation::ProviderContainer* container, QWidget* context,
                                  CalendarFeedSubscription subscription, QString title);
void launchCalendarFeedUri(foundation::ProviderContainer* container, QWidget* context, const QUrl& url);
QCoro::Task<> copyCalendarFeedLink(foundation::ProviderContainer* container, QWidget* context, QString link);

}  // namespace halvoren
