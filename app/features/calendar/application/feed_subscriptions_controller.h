// FeedSubscriptionsController: the member's calendar feed subscriptions and what can be done with them:
// subscribe to all calendars or one, issue a new link, unsubscribe, revoke them all. Links the client received
// when it created a subscription stay on it across refreshes while the controller lives, also when the list
// reply leaves them out.
//
//   scope_.watch(feedSubscriptionsControllerProvider, [this](const auto& v) { render(v); });
//   auto controller = container.read(feedSubscriptionsControllerProvider.notifier());
//   CalendarFeedSubscription feed = co_await controller->subscribeCalendar(7);   // first in the list
//   co_await controller->unsubscribe(feed.id);        // gone at once; back in the list if the server refuses
//
// A new subscription carries the computer's name (at most 64 UTF-16 units) as its label; without a readable
// name it is created without one. Resetting a link issues the new one and then revokes the old, so the old
// link stops working as the confirmation says. Failures are CalendarExceptions and leave the list as it was.
// Auto-dispose: it lives while a screen watches it. UI thread only.
#pragma once

#include "app/features/calendar/domain/calendar_feed_subscription.h"
#include "app/l10n/calendar_sync_strings.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class CalendarRepository;

// The host of Google Calendar's web application, the base of its subscribe link.
inline constexpr char kGoogleCalendarHost[] = "calendar.google.com";

// The trimmed text, none when empty, cut to its first 64 UTF-16 units.
std::optional<QString> clampCalendarFeedLabel(const QString& text);
// "https://calendar.google.com/calendar/render?cid=<feedUrl as a URI component>"; none without a feedUrl.
std::optional<QUrl> googleCalendarUri(const CalendarFeedSubscription& subscription);
// Both links are known: the menu may copy, the status line tells when the phone last fetched.
bool hasFeedLinks(const CalendarFeedSubscription& subscription);
// "updated just now", "updated 5 minutes ago", …, or that the phone has not fetched yet.
QString formatFeedLastUsed(const CalendarSyncStrings& texts,
                           const std::optional<foundation::DateTime>& lastUsedAt,
                           const foundation::DateTime& now);
// The words under a row whose action failed.
QString calendarFeedErrorMessage(const CalendarSyncStrings& texts, std::exception_ptr error);

class FeedSubscriptionsController : public foundation::AsyncNotifier<QList<CalendarFeedSubscription>> {
 public:
  explicit FeedSubscriptionsController(foundation::Ref& ref);

  QCoro::Task<QList<CalendarFeedSubscription>> build() override;
  // Loading with the list kept, then the fetched list (links carried over) or the error.
  QCoro::Task<> refresh();
  QCoro::Task<CalendarFeedSubscription> subscribeCalendar(qint64 calendarId);
  QCoro::Task<CalendarFeedSubscription> subscribeAll();
  // A new link for the same scope and calendar; the old one is revoked after it (its absence on the server
  // counts as revoked).
  QCoro::Task<CalendarFeedSubscription> reset(CalendarFeedSubscription subscription);
  QCoro::Task<> unsubscribe(qint64 id);
  // Revokes every subscription one after another; on the first failure the list is read again and the failure
  // rethrown.
  QCoro::Task<> resetAll();

 private:
  QCoro::Task<CalendarFeedSubscription> create(CalendarFeedScope scope, std::optional<qint64> calendarId);
  QCoro::Task<QList<CalendarFeedSubscription>> reload();
  QCoro::Task<std::optional<QString>> deviceLabel();
  const QList<CalendarFeedSubscription>* current() const;

  std::shared_ptr<CalendarRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<FeedSubscriptionsController>
    feedSubscriptionsControllerProvider;

}  // namespace halvoren
