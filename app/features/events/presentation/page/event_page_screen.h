// EventPageScreen: one event's page: the app bar "Event" with the toolbar, then the banner, the header, the
// open-registration notice, the day tabs (two days or more), the member's sign-ups failure bar, the day
// summary and the selected day's programme, which a sideways drag steps to the neighbouring day. The
// programme shows as soon as the schedule has loaded; the member's own schedule adds the sign-up marks when
// it arrives and never blocks the page.
//
//   auto* page = new EventPageScreen(container, {.eventId = 42, .onClose = [this] { clear(); }}, this);
//   auto* link = new EventPageScreen(container, {.eventId = 42, .sessionId = 7});   // on session 7's day
//
// Changing the day folds every choice slot again. Back calls onClose when given (the events pane), else pops
// or goes to "/home". Keys: "event-page-loading", "event-page-error" (+ "-retry"), "event-page-banner",
// "event-registration-open-banner", "event-page-body", the header's, the tabs' and the day view's keys.
// UI thread only.
#pragma once

#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"
#include "app/features/events/domain/schedule/event_schedule_days.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class DaySwipeArea;
class EventDayTabs;
class EventPageToolbar;
class HalvorenAppBar;
class RebuiltScrollPage;
class ScheduleDayView;
class ScheduleDaySummaryBar;
class ScheduleMyScheduleFailedBar;
class ScheduleNoScheduleStub;

struct EventPageScreenArgs {
  qint64 eventId = 0;
  std::function<void()> onClose;
  // Opens on the day of this session (a link to a session), while no day is chosen.
  std::optional<qint64> sessionId;
};

class EventPageScreen : public QWidget {
  Q_OBJECT

 public:
  EventPageScreen(foundation::ProviderContainer& container, EventPageScreenArgs args,
                  QWidget* parent = nullptr);
  ~EventPageScreen() override;

  qint64 eventId() const { return args_.eventId; }
  const std::optional<foundation::DateTime>& chosenDay() const { return chosenDay_; }
  const QSet<qint64>& expandedSlots() const { return expandedSlots_; }
  // The day the page shows now (none while loading or without days).
  std::optional<ScheduleDay> shownDay() const;
  ScheduleDayView* dayView(const foundation::DateTime& day) const;
  DaySwipeArea* swipeArea() const { return swipe_; }

  void selectDay(const foundation::DateTime& day);
  void reselectDay(const foundation::DateTime& day);
  void toggleExpanded(qint64 slotId);
  void stepDay(int step);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildBody(QWidget* pagesHost);
  QWidget* buildBars(QWidget* parent);
  void scheduleRender();
  void render();
  void renderHeader(const EventSchedule& schedule);
  void renderDay(const EventSchedule& schedule, const QList<ScheduleDay>& days, bool dataChanged);
  void showError(const std::exception_ptr& error);
  ScheduleDayView* dayViewFor(const ScheduleDay& day);
  void openSession(qint64 sessionId);
  void openMap(const QString& venue);
  void back();

  foundation::ConsumerScope scope_;
  EventPageScreenArgs args_;
  foundation::AsyncValue<EventSchedule> schedule_;
  foundation::AsyncValue<EventMySchedule> mySchedule_;
  foundation::DateTime now_;
  std::optional<foundation::DateTime> chosenDay_;
  QSet<qint64> expandedSlots_;
  bool sessionDayApplied_ = false;
  bool renderQueued_ = false;
  bool dataDirty_ = true;
  std::optional<EventSchedule> headerOf_;
  QHash<qint64, ScheduleDayView*> dayViews_;  // by the day's instant, created on first use

  HalvorenAppBar* bar_ = nullptr;
  EventPageToolbar* toolbar_ = nullptr;
  QStackedLayout* pages_ = nullptr;
  RebuiltScrollPage* centred_ = nullptr;
  QScrollArea* bodyArea_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QWidget* headerBox_ = nullptr;
  EventDayTabs* tabs_ = nullptr;
  ScheduleMyScheduleFailedBar* failedBar_ = nullptr;
  ScheduleNoScheduleStub* stub_ = nullptr;
  ScheduleDaySummaryBar* summaryBar_ = nullptr;
  DaySwipeArea* swipe_ = nullptr;
};

}  // namespace halvoren
