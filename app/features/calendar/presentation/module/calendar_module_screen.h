// CalendarModuleScreen: the calendar tab: a top bar with the filter and sync actions, "New event" and the
// Month / List toggle, over either the month view (the grid with one dot per calendar and day, the selected
// day's agenda and the upcoming preview of the thirty days after it) or the list of every upcoming occurrence,
// loaded further ahead on request. The view, month and day are CalendarViewController's, so they survive
// leaving the tab.
//
//   auto* screen = new CalendarModuleScreen(container, this);          // narrow: a tile opens the event page
//   screen->setSelection([pane](const CalendarOccurrence& o) { pane->select(o); }, selectedId);   // two panes
//
// A horizontal drag over the grid at 200 px/s or faster turns the month (to the right: the previous one). The
// list is CalendarUpcomingList, painted on the kit's virtual list, which loads further ahead by its button or
// by itself near its end. Pulling the body down or F5 runs refresh(), the indicator waiting for the calendar
// list. Creating opens
// "/calendar/events/create" with the selected day; the screen itself changes no data. Keys:
// "calendar-module", "calendar-filter-button", "calendar-sync-button", "calendar-create-button" or
// "calendar-create-slot-empty", "calendar-view-toggle", "calendar-month-swipe", "calendar-loading",
// "calendar-module-error", "calendar-module-retry", "calendar-no-calendars", "calendar-day-header",
// "agenda-event-<occurrenceId>", "calendar-empty-day-add", "calendar-agenda-error",
// "calendar-upcoming-preview", "preview-event-<occurrenceId>[-on-<day>]", "calendar-upcoming-preview-show-all", "calendar-list-loading",
// "calendar-upcoming-list", "calendar-upcoming-scanned-through", "calendar-upcoming-load-more".
// UI thread only; the container must outlive the screen.
#pragma once

#include "app/core/ui/calendar/month_grid_calendar.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/calendar/domain/upcoming_occurrences.h"
#include "app/features/calendar/presentation/module/calendar_agenda_rules.h"
#include "app/features/calendar/presentation/module/calendar_view_controller.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <exception>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class CalendarUpcomingList;
struct CentredMessageArgs;
struct MessageAction;
class HalvorenSegmentedBar;
class HalvorenTopBar;

using CalendarOccurrenceSelected = std::function<void(const CalendarOccurrence&)>;

class CalendarModuleScreen : public QWidget {
  Q_OBJECT

 public:
  enum class Body { loading, error, noCalendars, month, list };

  explicit CalendarModuleScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~CalendarModuleScreen() override;

  // In the two-pane layout: a tile tap selects instead of opening, and the selected tile is tinted.
  void setSelection(CalendarOccurrenceSelected onSelect, std::optional<QString> selectedId);
  void setActive(bool active) { active_ = active; }

  // The end of a horizontal drag over the grid, at `velocity` px/s (positive: to the right).
  void swipeEnded(double velocity);
  // Reloads the calendars and every month and upcoming list; completes when the calendar list has.
  static QCoro::Task<> refresh(foundation::ProviderContainer* container);

  Body body() const { return body_; }
  MonthGridCalendar* grid() const { return grid_; }
  bool canCreate() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void onView(const CalendarViewState& view);
  void watchMonth();
  void watchPreview();
  void watchUpcoming();
  void buildTopBar();
  void renderTopBar();
  void render();
  void setBody(Body body, QWidget* content);
  QWidget* buildMonth();
  QWidget* buildList();
  QWidget* showUpcoming(const UpcomingOccurrences& value, QList<CalendarOccurrence> visible);
  QWidget* buildDayAgenda(QWidget* parent);
  QWidget* buildPreview(QWidget* parent);
  // The upcoming days under the month view built again alone, as they arrive after a day is picked: the
  // grid and the day's tiles above them, where the keyboard is, stay. False when no month view shows.
  bool showPreview();
  QWidget* buildAgendaCard(const QList<CalendarOccurrence>& occurrences, const QString& keyPrefix, QDate day,
                           QSet<QString>* usedKeys, QWidget* parent);
  // The kit's centred message filling the body, named `key` (its parts "<key>-text…").
  QWidget* buildCentred(const QString& key, CentredMessageArgs args);
  MessageAction retryAction(const QString& key);
  void openOccurrence(const CalendarOccurrence& occurrence);
  void openCreate(QDate day);
  QString localeName() const;

  foundation::ConsumerScope scope_;
  CalendarViewState view_;
  foundation::AsyncValue<QList<Calendar>> calendars_;
  QSet<qint64> enabled_;
  QSet<QString> permissions_;
  foundation::AsyncValue<QList<CalendarOccurrence>> month_;
  foundation::AsyncValue<QList<CalendarOccurrence>> preview_;
  foundation::AsyncValue<UpcomingOccurrences> upcoming_;
  foundation::Subscription monthWatch_;
  foundation::Subscription previewWatch_;
  foundation::Subscription upcomingWatch_;
  QDate monthKey_;
  QDate previewKey_;
  QDate upcomingKey_;
  CalendarOccurrencesByDay monthByDay_;
  CalendarsById calendarsById_;
  CalendarOccurrenceSelected onSelect_;
  std::optional<QString> selectedId_;
  bool active_ = true;
  bool rendering_ = false;
  Body body_ = Body::loading;

  QPointer<HalvorenTopBar> topBar_;
  HalvorenSegmentedBar* toggle_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  // Where the shown body goes, inside the pull-to-refresh.
  QWidget* bodyHost_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QPointer<QWidget> content_;
  QPointer<MonthGridCalendar> grid_;
  QPointer<QWidget> swipeArea_;
  // The month view's part for the upcoming days, and what it shows.
  QPointer<QWidget> previewSlot_;
  QPointer<QWidget> previewPart_;
  // The list body while it shows occurrences: kept across renders, so that it stays where it was scrolled to.
  QPointer<CalendarUpcomingList> upcomingList_;
};

}  // namespace halvoren
