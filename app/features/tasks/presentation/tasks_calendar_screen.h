// TasksCalendarScreen: the user's open tasks on a month grid ("/tasks/calendar"): a marker on each day with
// tasks (the warning colour when one of them is overdue), and under the grid the agenda of the selected day
// with "Task on this day", which opens the quick create sheet due that day at 18:00. "Today" goes back to the
// current day and month. The agenda's rows open their task by the adaptive push (beside the list in the
// tasks pane); a task not yet on the server is listed but does not open.
//
//   auto* calendar = new TasksCalendarScreen(container, this);
//   calendar->selectDay(QDate(2027, 3, 5));
//
// The grid stays in place and the agenda (as tall as its rows) scrolls under it (its rows are the shared
// painted task rows). Days and months are calendar dates, never 24 h steps. UI thread only.
#pragma once

#include "app/features/tasks/domain/tasks_calendar.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

class QStackedWidget;

class QVBoxLayout;

namespace halvoren {

class KitLabel;
class MonthGridCalendar;
class TaskListView;

class TasksCalendarScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TasksCalendarScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  QDate visibleMonth() const { return visibleMonth_; }
  QDate selectedDay() const { return selectedDay_; }
  // What the grid's day tap does: also turns the grid to that day's month.
  void selectDay(QDate day);
  void shiftMonth(int delta);
  void goToday();
  // The marker colours of `day`: none, or one.
  QList<QColor> markersFor(QDate day) const;
  // What a reader hears of the day after its date: "2 tasks · 1 overdue", nothing without tasks.
  QString spokenTasksOn(QDate day) const;
  TaskListView* agenda() const { return agenda_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildTopBar();
  void buildGrid(QWidget* column, QVBoxLayout* columnLayout);
  QWidget* buildEmptyDay();
  QWidget* buildAgendaPage();
  void render();
  void fitAgenda();
  void addOnSelected();
  QDate today() const;

  foundation::ConsumerScope scope_;
  TasksCalendar calendar_;
  QDate visibleMonth_;
  QDate selectedDay_;

  MonthGridCalendar* grid_ = nullptr;
  KitLabel* header_ = nullptr;
  QStackedWidget* body_ = nullptr;
  TaskListView* agenda_ = nullptr;
  QWidget* addOnDay_ = nullptr;
};

}  // namespace halvoren
