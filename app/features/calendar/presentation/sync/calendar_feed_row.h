// CalendarFeedRow: one row of the sync screen: a marker (the calendar's colour as a dot, filled once
// subscribed, or a phone icon for rows without a colour), the title, when subscribed the status line
// ("Subscribed · updated 5 minutes ago", or "link unavailable — reset it" without both links), the error of
// its last failed action, and at the end a progress ring while its action runs, else "Subscribe", else the
// actions button that opens the menu.
//
//   auto* row = new CalendarFeedRow({.rowKey = u"7"_s, .title = calendar.name, .subscription = feed,
//                                    .accent = calendar.color(), .busy = false}, now);
//   row->setOnSubscribe([…] { … });
//   row->setOnMenu([…] { … });
//
// Keys: "calendar-feed-row-<row>", "calendar-feed-status-<row>", "calendar-feed-error-<row>",
// "calendar-feed-busy-<row>", "calendar-feed-subscribe-<row>", "calendar-feed-actions-<row>". At least
// 52 px high. UI thread only.
#pragma once

#include "app/features/calendar/domain/calendar_feed_subscription.h"

#include "foundation/time/date_time.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct CalendarFeedRowData {
  QString rowKey;
  QString title;
  std::optional<CalendarFeedSubscription> subscription;
  std::optional<QColor> accent;
  bool busy = false;
  std::optional<QString> error;
};

class CalendarFeedRow : public QWidget {
  Q_OBJECT

 public:
  CalendarFeedRow(CalendarFeedRowData data, const foundation::DateTime& now,
                  std::function<void()> onSubscribe, std::function<void()> onMenu, QWidget* parent = nullptr);

  const CalendarFeedRowData& data() const { return data_; }
  // The status line shown under the title, none when not subscribed.
  std::optional<QString> statusText() const { return status_; }

 private:
  CalendarFeedRowData data_;
  std::optional<QString> status_;
};

}  // namespace halvoren
