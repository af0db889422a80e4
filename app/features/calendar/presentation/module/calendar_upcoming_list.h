// CalendarUpcomingList: the calendar's List view while it has occurrences to show, on the kit's virtual list
// (CalendarAgendaRows): from today on, each day's caption and card of tiles, then "Shown through <day>" (or
// "Couldn't load more events") and the "Show more" button ("Retry" after a failed load, turning while a load
// runs). The list also asks for the days after the scanned ones by itself once it comes within 200 px of its
// end (the kit's ListNearEnd). A tap on a tile, or Return on the tile of the keyboard focus (Up and Down move
// it), opens its occurrence.
//
//   auto* list = new CalendarUpcomingList({.open = [this](const CalendarOccurrence& o) { open(o); },
//                                          .loadMore = [c, key] { return loadMoreOf(c, key); }});
//   list->setContent({.value = upcoming, .visible = shown, .calendars = byId, .today = today,
//                     .localeName = u"en"_s});
//
// Keys: the list "calendar-upcoming-list" (rows as CalendarAgendaRows names them), the button
// "calendar-upcoming-load-more". Texts in the widget's language. UI thread only; the hooks are called only
// while the widget is there.
#pragma once

#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/calendar/domain/upcoming_occurrences.h"
#include "app/features/calendar/presentation/module/calendar_agenda_rules.h"

#include "foundation/async/task.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class CalendarAgendaRows;
class ListKeyFocus;
class ListNearEnd;
class SecondaryButton;
class VirtualListView;

// The upcoming list's button: "Show more", or "Retry" after a failed load, loading while a load runs; at most
// 480 px wide.
SecondaryButton* calendarLoadMoreButton(const UpcomingOccurrences& value, std::function<void()> onPressed,
                                        QWidget* parent);
void updateCalendarLoadMoreButton(SecondaryButton* button, const UpcomingOccurrences& value);

class CalendarUpcomingList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLoadMoreDistance = 200;
  static constexpr int kButtonMaxWidth = 480;

  struct Hooks {
    std::function<void(const CalendarOccurrence&)> open;
    // The days after the scanned ones; the task ends when they are there or failed.
    std::function<QCoro::Task<>()> loadMore;
  };
  struct Content {
    UpcomingOccurrences value;
    QList<CalendarOccurrence> visible;  // the value's occurrences of enabled calendars
    CalendarsById calendars;
    QDate today;
    QString localeName;
    std::optional<QString> highlightedId;
  };

  explicit CalendarUpcomingList(Hooks hooks, QWidget* parent = nullptr);

  void setContent(Content content);
  VirtualListView* listView() const { return list_; }
  CalendarAgendaRows* rows() const { return rows_; }

 private:
  void activate(const QString& key);

  Hooks hooks_;
  Content content_;
  VirtualListView* list_ = nullptr;
  CalendarAgendaRows* rows_ = nullptr;
  ListKeyFocus* focus_ = nullptr;
  ListNearEnd* nearEnd_ = nullptr;
  SecondaryButton* button_ = nullptr;
};

}  // namespace halvoren
