// The tasks calendar: months turn across the year, a day of the next month shown on the grid turns the grid
// to it, the agenda keeps its day while the months move, the markers say overdue or not, and "Task on this
// day" opens the create sheet due that day at 18:00.
#include "app/features/tasks/presentation/tasks_calendar_screen.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/month_grid_calendar.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/task_card_preview_data.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_list_view.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

Task dueTask(qint64 id, DateTime due, const QString& status = u"NEW"_s) {
  Task t;
  t.localKey = u"s:"_s + QString::number(id);
  t.serverId = id;
  t.title = u"Task "_s + QString::number(id);
  t.status = status;
  t.priority = u"NORMAL"_s;
  t.dueAt = due;
  return t;
}

class TasksCalendarScreenTest : public ::testing::Test {
 protected:
  TasksCalendarScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TasksCalendarScreenTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }
  TasksCalendarScreen* open(DateTime now, QList<Task> tasks) {
    clock_ = std::make_shared<foundation::FakeClock>(now);
    TaskCardPreviewData data = TaskCardPreviewData::sample(now);
    auto overrides = data.overrides();
    const TasksCalendar calendar = TasksCalendar::fromTasks(tasks, now);
    overrides.push_back(tasksCalendarProvider.overrideWithValue(calendar));
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 800);
    auto* screen = new TasksCalendarScreen(*container_, window_.get());
    screen->resize(420, 800);
    window_->show();
    foundation::testing::settleUi();
    return screen;
  }
  void click(const QString& key) {
    QWidget* w = window_->findChild<QWidget*>(key);
    ASSERT_TRUE(w && w->isVisibleTo(window_.get())) << key.toStdString();
    foundation::testing::clickCentre(w, key);
    foundation::testing::settleUi();
  }

  std::shared_ptr<foundation::FakeClock> clock_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(TasksCalendarScreenTest, MonthsTurnAcrossTheYearAndTheAgendaKeepsItsDay) {
  TasksCalendarScreen* screen = open(DateTime::local(2026, 12, 16, 10, 0), {});
  EXPECT_EQ(screen->visibleMonth(), QDate(2026, 12, 1));
  screen->shiftMonth(1);
  EXPECT_EQ(screen->visibleMonth(), QDate(2027, 1, 1));
  screen->shiftMonth(1);
  EXPECT_EQ(screen->selectedDay(), QDate(2026, 12, 16));
  screen->shiftMonth(-2);
  screen->shiftMonth(-12);
  EXPECT_EQ(screen->visibleMonth(), QDate(2025, 12, 1));
  // A January day shown at the end of the December grid turns the grid to January.
  screen->goToday();
  screen->selectDay(QDate(2027, 1, 2));
  EXPECT_EQ(screen->visibleMonth(), QDate(2027, 1, 1));
  click(u"calendar-today-button"_s);
  EXPECT_EQ(screen->selectedDay(), QDate(2026, 12, 16));
  EXPECT_EQ(screen->visibleMonth(), QDate(2026, 12, 1));
}

TEST_F(TasksCalendarScreenTest, MarkersSayWhetherADayHasOverdueTasks) {
  const DateTime now = DateTime::local(2026, 12, 16, 10, 0);
  TasksCalendarScreen* screen = open(
      now, {dueTask(1, DateTime::local(2026, 12, 16, 9, 0)), dueTask(2, DateTime::local(2026, 12, 18, 18, 0)),
            dueTask(3, DateTime::local(2026, 12, 20, 18, 0), u"DONE"_s)});
  EXPECT_EQ(screen->markersFor(QDate(2026, 12, 16)), QList<QColor>{colors(screen).warning});
  EXPECT_EQ(screen->markersFor(QDate(2026, 12, 18)), QList<QColor>{colors(screen).accent});
  EXPECT_TRUE(screen->markersFor(QDate(2026, 12, 17)).isEmpty());
  EXPECT_EQ(screen->agenda()->items().size(), 1);
  screen->selectDay(QDate(2026, 12, 17));
  EXPECT_TRUE(window_->findChild<QWidget*>(u"calendar-empty-day"_s)->isVisibleTo(window_.get()));
}

// A reader walking the month grid hears of each day what its dot shows: how many tasks are due and how many
// of them are overdue (the dot's colour), and of a day without a dot its date alone.
TEST_F(TasksCalendarScreenTest, EachDayOfTheGridSaysWhatItsDotShows) {
  const DateTime now = DateTime::local(2026, 12, 16, 10, 0);
  open(now,
       {dueTask(1, DateTime::local(2026, 12, 16, 9, 0)), dueTask(2, DateTime::local(2026, 12, 16, 18, 0)),
        dueTask(3, DateTime::local(2026, 12, 18, 18, 0))});
  auto* grid = window_->findChild<MonthGridCalendar*>(u"calendar-grid"_s);
  ASSERT_NE(grid, nullptr);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(list, nullptr);
  // What a reader hears of the grid's item for `day`: its days are the list's items, in the grid's order.
  const auto heard = [&](QDate day) {
    QList<QAccessibleInterface*> items;
    for (int i = 0; i < list->childCount(); ++i)
      if (QAccessibleInterface* child = list->child(i); child && child->role() == QAccessible::ListItem)
        items.append(child);
    QAccessibleInterface* item = items.value(grid->days().indexOf(day));
    return item ? item->text(QAccessible::Name) : u"<no item>"_s;
  };
  EXPECT_EQ(heard(QDate(2026, 12, 16)), u"Wednesday, December 16, 2026, 2 tasks \u00B7 1 overdue"_s);
  EXPECT_EQ(heard(QDate(2026, 12, 18)), u"Friday, December 18, 2026, 1 task"_s);
  EXPECT_EQ(heard(QDate(2026, 12, 17)), u"Thursday, December 17, 2026"_s);
}

// A reader entering the agenda hears which list it is: the screen and the day it shows, as the day changes.
TEST_F(TasksCalendarScreenTest, TheAgendaIsReadByTheScreenAndItsDay) {
  const DateTime now = DateTime::local(2026, 12, 16, 10, 0);
  TasksCalendarScreen* screen = open(now, {dueTask(1, DateTime::local(2026, 12, 16, 9, 0)),
                                           dueTask(2, DateTime::local(2026, 12, 18, 18, 0))});
  const auto heard = [screen] {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(screen->agenda()->listView());
    return list ? list->text(QAccessible::Name) : QString();
  };
  EXPECT_EQ(heard(), u"Calendar, Wednesday, December 16"_s);
  screen->selectDay(QDate(2026, 12, 18));
  EXPECT_EQ(heard(), u"Calendar, Friday, December 18"_s) << "the name follows the day shown";
}

TEST_F(TasksCalendarScreenTest, ATaskOnTheSelectedDayIsDueThereAtTheWorkdayEnd) {
  TasksCalendarScreen* screen = open(DateTime::local(2027, 3, 1, 10, 0), {});
  screen->selectDay(QDate(2027, 3, 5));
  click(u"calendar-add-on-empty-day"_s);
  auto* sheet = window_->findChild<TaskCreateSheet*>(u"task-quick-add"_s);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->dueAt(), DateTime::local(2027, 3, 5, 18, 0));
  EXPECT_EQ(sheet->dueChipText(), u"March 5"_s);
}

}  // namespace
}  // namespace halvoren
