// CalendarSyncScreen: "Calendar on your phone": the member's feed links that an outside calendar application
// subscribes to: one for all calendars together, one per calendar (shared, ministries, groups), and the
// subscriptions whose calendar is gone. A row subscribes, hands the link over (Google Calendar's subscribe
// page or the clipboard), issues a new link, unsubscribes; "Revoke all links" ends every subscription.
//
//   new CalendarSyncScreen(container);                      // "/calendar/sync"
//   new CalendarSyncScreen(container, [pane] { pane->clear(); });   // in the calendar's pane
//
// One action runs at a time; a failed one shows its reason under its row. The list is read again when the
// application comes back to the foreground. Keys: "calendar-sync-screen", "calendar-feed-row-<all|id|sub-id>",
// "calendar-feed-subscribe-<row>", "calendar-feed-actions-<row>", "calendar-feed-busy-<row>",
// "calendar-feed-status-<row>", "calendar-feed-error-<row>", "calendar-feed-revoke-all", "calendar-feed-retry",
// "calendar-feed-calendars-loading", "calendar-feed-calendars-retry". UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QSet>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class CalendarSyncFlows;
class HalvorenAppBar;
struct Calendar;
struct CalendarFeedSubscription;

class CalendarSyncScreen : public QWidget {
  Q_OBJECT

 public:
  // Without `onClose` back pops the navigator or goes to "/calendar".
  explicit CalendarSyncScreen(foundation::ProviderContainer& container, std::function<void()> onClose = {},
                              QWidget* parent = nullptr);
  ~CalendarSyncScreen() override;

 protected:
  // F5, the desktop's pull to refresh, reads the list again.
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class CalendarSyncFlows;
  struct State;
  void render();
  QWidget* feedRow(const QString& rowKey, const QString& title,
                   const std::optional<CalendarFeedSubscription>& subscription, std::optional<QColor> accent,
                   std::optional<qint64> calendarId, const foundation::DateTime& now);
  void addAllCalendarsFeed(QVBoxLayout* layout, const QList<CalendarFeedSubscription>& subscriptions,
                           QSet<qint64>& claimed, const foundation::DateTime& now);
  void addCalendarFeeds(QVBoxLayout* layout, const QList<CalendarFeedSubscription>& subscriptions,
                        QSet<qint64>& claimed, const foundation::DateTime& now);
  void addCalendarSections(QVBoxLayout* layout, const QList<Calendar>& calendars,
                           const QList<CalendarFeedSubscription>& subscriptions, QSet<qint64>& claimed,
                           const foundation::DateTime& now);
  void addRevokeAll(QVBoxLayout* layout);

  foundation::ConsumerScope scope_;
  std::function<void()> onClose_;
  HalvorenAppBar* bar_ = nullptr;
  QScrollArea* area_ = nullptr;
  std::shared_ptr<State> state_;
};

}  // namespace halvoren
