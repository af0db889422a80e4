// The pure pieces of the task screens: due labels and presets, status visuals, counted texts.
#include "app/features/tasks/presentation/task_count_texts.h"
#include "app/features/tasks/presentation/task_due_label.h"
#include "app/features/tasks/presentation/task_due_times.h"
#include "app/features/tasks/presentation/task_failed_op_sheet.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

TasksScreensStrings screensIn(const char16_t* language) {
  return lookupAppLocalizations(QString::fromUtf16(language));
}
TasksStrings countsIn(const char16_t* language) {
  return lookupAppLocalizations(QString::fromUtf16(language));
}

TEST(TaskDueLabelTest, NamesTodayTomorrowOrTheDayWithoutTimeOrYear) {
  const DateTime wednesday = DateTime::local(2026, 12, 16, 15, 0);
  const DateTime newYearsEve = DateTime::local(2026, 12, 31, 23, 30);
  struct Case {
    DateTime now;
    std::optional<DateTime> due;
    const char16_t* language;
    std::optional<QString> label;
  };
  const std::vector<Case> cases = {
      {wednesday, std::nullopt, u"en", std::nullopt},
      {wednesday, DateTime::local(2026, 12, 16, 9, 0), u"en", u"Today"_s},  // passed, still today
      {wednesday, DateTime::local(2026, 12, 16, 23, 59), u"ru", u"Сегодня"_s},
      {wednesday, DateTime::local(2026, 12, 17, 0, 0), u"en", u"Tomorrow"_s},
      {wednesday, DateTime::local(2026, 12, 17, 18, 0), u"ru", u"Завтра"_s},
      {wednesday, DateTime::local(2026, 12, 15, 18, 0), u"en", u"Dec 15"_s},  // overdue: its date
      {wednesday, DateTime::local(2026, 12, 20, 18, 0), u"ru", u"20 дек."_s},
      {wednesday, DateTime::local(2027, 3, 5, 18, 0), u"en", u"Mar 5"_s},  // no year
      {newYearsEve, DateTime::local(2027, 1, 1, 18, 0), u"en", u"Tomorrow"_s},
      {newYearsEve, DateTime::local(2027, 1, 2, 9, 0), u"en", u"Jan 2"_s},
      {wednesday, DateTime::utc(2026, 12, 16, 12, 0), u"en", u"Today"_s},  // read in local time
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taskDueLabel(screensIn(c.language), QString::fromUtf16(c.language), c.due, c.now), c.label)
        << (c.due ? c.due->toIso8601String().toStdString() : "none");
  }
}

TEST(TaskDueTimesTest, PresetsFallOnTheWorkdayEnd) {
  struct Case {
    const char* name;
    DateTime now;
    DateTime today, tomorrow, weekend, nextWeek;
  };
  const std::vector<Case> cases = {
      {"wednesday 10:00", DateTime::local(2026, 12, 16, 10, 0), DateTime::local(2026, 12, 16, 18),
       DateTime::local(2026, 12, 17, 18), DateTime::local(2026, 12, 19, 18),
       DateTime::local(2026, 12, 23, 18)},
      {"saturday", DateTime::local(2026, 12, 19, 9, 0), DateTime::local(2026, 12, 19, 18),
       DateTime::local(2026, 12, 20, 18), DateTime::local(2026, 12, 19, 18),
       DateTime::local(2026, 12, 26, 18)},
      {"sunday", DateTime::local(2026, 12, 20, 9, 0), DateTime::local(2026, 12, 20, 18),
       DateTime::local(2026, 12, 21, 18), DateTime::local(2026, 12, 20, 18),
       DateTime::local(2026, 12, 27, 18)},
      {"19:30: today already past", DateTime::local(2026, 12, 16, 19, 30), DateTime::local(2026, 12, 16, 18),
       DateTime::local(2026, 12, 17, 18), DateTime::local(2026, 12, 19, 18),
       DateTime::local(2026, 12, 23, 18)},
      {"new year's eve", DateTime::local(2026, 12, 31, 23, 0), DateTime::local(2026, 12, 31, 18),
       DateTime::local(2027, 1, 1, 18), DateTime::local(2027, 1, 2, 18), DateTime::local(2027, 1, 7, 18)},
  };
  for (const Case& c : cases) {
    const QList<TaskDuePreset> presets = taskDuePresets(c.now);
    ASSERT_EQ(presets.size(), 4) << c.name;
    EXPECT_EQ(presets[0].dueAt, c.today) << c.name;
    EXPECT_EQ(presets[1].dueAt, c.tomorrow) << c.name;
    EXPECT_EQ(presets[2].dueAt, c.weekend) << c.name;
    EXPECT_EQ(presets[3].dueAt, c.nextWeek) << c.name;
  }
  const QList<TaskDuePreset> presets = taskDuePresets(DateTime::local(2026, 12, 16, 10, 0));
  EXPECT_EQ(presets[0].key, u"task-due-today"_s);
  EXPECT_EQ(presets[3].key, u"task-due-next-week"_s);
  EXPECT_EQ(presets[1].hint, TaskDueHint::near);
  EXPECT_EQ(presets[2].hint, TaskDueHint::far);
}

TEST(TaskDueTimesTest, TomorrowCrossesMonthAndYear) {
  EXPECT_EQ(taskDueAtWorkdayEnd(taskDayAfter(DateTime::local(2026, 12, 31, 23, 59))),
            DateTime::local(2027, 1, 1, 18, 0));
  EXPECT_EQ(taskDueAtWorkdayEnd(taskDayAfter(DateTime::local(2028, 2, 28, 8, 0))),
            DateTime::local(2028, 2, 29, 18));
  EXPECT_EQ(taskDayAfter(DateTime::utc(2026, 6, 30, 12)), DateTime::local(2026, 7, 1));
}

TEST(TaskDueTimesTest, HintsStartWithACapital) {
  const DateTime tuesday = DateTime::local(2026, 12, 15, 18, 0);
  EXPECT_EQ(taskDueNearHint(tuesday, u"en"_s), u"Tue, 18:00"_s);
  EXPECT_EQ(taskDueNearHint(tuesday, u"ru"_s), u"Вт, 18:00"_s);
  EXPECT_TRUE(taskDueFarHint(tuesday, u"ru"_s).startsWith(u"Вт"_s))
      << taskDueFarHint(tuesday, u"ru"_s).toStdString();
  EXPECT_TRUE(taskDueFarHint(tuesday, u"en"_s).endsWith(u", 18:00"_s));
}

TEST(TaskStatusVisualsTest, EachStatusHasItsIconAndLabel) {
  struct Case {
    QString status;
    char32_t icon;
    QString en, ru;
  };
  const std::vector<Case> cases = {
      {u"NEW"_s, 0xE602, u"New"_s, u"Новая"_s},
      {u"IN_PROGRESS"_s, 0xE18C, u"In progress"_s, u"В работе"_s},
      {u"PENDING_REVIEW"_s, 0xE2B2, u"In review"_s, u"На проверке"_s},
      {u"DONE"_s, 0xE184, u"Done"_s, u"Готово"_s},
      {u"DEFERRED"_s, 0xE3A0, u"Deferred"_s, u"Отложена"_s},
      {u"ARCHIVED"_s, 0xE18A, u"ARCHIVED"_s, u"ARCHIVED"_s},
      {u"done"_s, 0xE18A, u"done"_s, u"done"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taskStatusIcon(c.status), c.icon) << c.status.toStdString();
    EXPECT_EQ(taskStatusLabel(screensIn(u"en"), c.status), c.en);
    EXPECT_EQ(taskStatusLabel(screensIn(u"ru"), c.status), c.ru);
  }
}

TEST(TaskStatusVisualsTest, FailedBeatsPending) {
  const auto marker = [](int pending, std::optional<QString> failed) {
    return TaskOpsMarker{pending, std::move(failed), std::nullopt};
  };
  struct Case {
    std::optional<TaskOpsMarker> marker;
    TaskOpsMark mark;
  };
  const std::vector<Case> cases = {
      {std::nullopt, TaskOpsMark::none},
      {marker(0, std::nullopt), TaskOpsMark::none},
      {marker(2, std::nullopt), TaskOpsMark::pending},
      {marker(0, u"op-1"_s), TaskOpsMark::failed},
      {marker(3, u"op-1"_s), TaskOpsMark::failed},
  };
  for (const Case& c : cases) EXPECT_EQ(taskOpsMarkOf(c.marker), c.mark);
}

TEST(TaskCountTextsTest, DaySummaryUsesThePluralFormsOfTheLanguage) {
  struct Case {
    const char16_t* language;
    int total, overdue;
    QString text;
  };
  const std::vector<Case> cases = {
      {u"en", 1, 0, u"1 task"_s},
      {u"en", 3, 1, u"3 tasks · 1 overdue"_s},
      {u"en", 5, 2, u"5 tasks · 2 overdue"_s},
      {u"ru", 3, 1, u"3 задачи · 1 просрочена"_s},
      {u"ru", 5, 2, u"5 задач · 2 просрочены"_s},
      {u"ru", 21, 11, u"21 задача · 11 просрочено"_s},
      {u"ru", 1, 0, u"1 задача"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(taskDaySummary(countsIn(c.language), screensIn(c.language), c.total, c.overdue), c.text);
  }
}

TEST(TaskCountTextsTest, SectionTitlesCountDoneOfAll) {
  EXPECT_EQ(taskChecklistTitle(screensIn(u"en"), 2, 5), u"Checklist  2/5"_s);
  EXPECT_EQ(taskChecklistTitle(screensIn(u"ru"), 2, 5), u"Чек-лист  2/5"_s);
  EXPECT_EQ(taskChecklistTitle(screensIn(u"en"), 0, 0), u"Checklist"_s);
  EXPECT_EQ(taskSubtasksTitle(screensIn(u"en"), 0, 1), u"Subtasks  0/1"_s);
}

TEST(TaskFailedOpTextTest, NamesTheRefusalByItsExactCode) {
  struct Case {
    std::optional<QString> code;
    QString en;
  };
  const std::vector<Case> cases = {
      {u"TASK.GONE"_s, u"The task is no longer available"_s},
      {u"TASKS.NOT_FOUND"_s, u"The task is no longer available"_s},
      {u"TASKS.ALREADY_TAKEN"_s, u"The task was already changed by someone else"_s},
      {u"AUTH.FORBIDDEN"_s, u"You don't have permission for this change"_s},
      {u"tasks.forbidden"_s, u"The server rejected the change"_s},  // letter case counts
      {u""_s, u"The server rejected the change"_s},
      {std::nullopt, u"The server rejected the change"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(taskOpFailureText(screensIn(u"en"), c.code), c.en);
  EXPECT_EQ(taskOpFailureText(screensIn(u"ru"), u"TASKS.CONFLICT"_s),
            u"Задачу уже изменил другой участник"_s);
}

}  // namespace
}  // namespace halvoren
