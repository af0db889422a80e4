#include "app/features/tasks/domain/due_buckets.h"
#include "app/features/tasks/domain/my_day_data.h"
#include "app/features/tasks/domain/tasks_calendar.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

Task dueTask(const char* key, std::optional<DateTime> dueAt, const QString& status = u"NEW"_s) {
  Task t;
  t.localKey = QString::fromLatin1(key);
  t.dueAt = dueAt;
  t.status = status;
  return t;
}

TEST(DueBucketsTest, BucketsFollowLocalCalendarDaysAndWeeksEndingOnSunday) {
  foundation::ScopedTimeZone zone("Europe/Berlin");
  // 2 January 2026 is a Friday.
  struct Case {
    const char* name;
    DateTime now;
    std::optional<DateTime> due;
    DueBucket bucket;
  };
  const Case cases[] = {
      {"Friday: Sunday", DateTime::local(2026, 1, 2, 10), DateTime::local(2026, 1, 4, 18),
       DueBucket::thisWeek},
      {"Friday: next Monday", DateTime::local(2026, 1, 2, 10), DateTime::local(2026, 1, 5, 8),
       DueBucket::later},
      {"Saturday: Sunday", DateTime::local(2026, 1, 3, 10), DateTime::local(2026, 1, 4, 23),
       DueBucket::tomorrow},
      {"Sunday: Monday", DateTime::local(2026, 1, 4, 10), DateTime::local(2026, 1, 5, 9),
       DueBucket::tomorrow},
      {"Sunday: Tuesday", DateTime::local(2026, 1, 4, 10), DateTime::local(2026, 1, 6, 9), DueBucket::later},
      {"00:30 tomorrow at 23:59", DateTime::local(2026, 1, 2, 23, 59), DateTime::local(2026, 1, 3, 0, 30),
       DueBucket::tomorrow},
      {"earlier today", DateTime::local(2026, 1, 2, 10), DateTime::local(2026, 1, 2, 8), DueBucket::today},
      {"yesterday", DateTime::local(2026, 1, 2, 0, 1), DateTime::local(2026, 1, 1, 23, 59),
       DueBucket::overdue},
      {"no due date", DateTime::local(2026, 1, 2, 10), std::nullopt, DueBucket::noDue},
      // Clocks go forward on Sunday 29 March: Monday is two calendar days away, though only 45 h.
      {"Saturday before the clock change: Monday", DateTime::local(2026, 3, 28, 12),
       DateTime::local(2026, 3, 30, 9), DueBucket::later},
      {"a due time given in UTC is judged on its local day", DateTime::local(2026, 1, 2, 10),
       DateTime::utc(2026, 1, 2, 23, 30), DueBucket::tomorrow},
  };
  for (const Case& c : cases) EXPECT_EQ(DueBuckets::bucketOf(c.due, c.now), c.bucket) << c.name;
  EXPECT_EQ(toString(DueBucket::thisWeek), u"DueBucket.thisWeek"_s);
}

TEST(DueBucketsTest, ListsKeepTheirOrderAndLookNeitherAtStatusNorAtMissingBuckets) {
  foundation::ScopedTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::local(2026, 1, 2, 10);
  const QList<Task> tasks = {dueTask("s:1", DateTime::local(2026, 1, 2, 8)),
                             dueTask("s:2", DateTime::local(2026, 1, 1, 9), u"DONE"_s),
                             dueTask("s:3", std::nullopt), dueTask("s:4", DateTime::local(2026, 1, 2, 18)),
                             dueTask("s:5", DateTime::local(2025, 12, 30, 9))};
  const DueBuckets buckets = DueBuckets::fromTasks(tasks, now);
  auto keys = [](const QList<Task>& list) {
    QStringList out;
    for (const Task& t : list) out.append(t.localKey);
    return out;
  };
  EXPECT_EQ(keys(buckets.of(DueBucket::today)), (QStringList{u"s:1"_s, u"s:4"_s}));
  EXPECT_EQ(keys(buckets.of(DueBucket::overdue)), (QStringList{u"s:2"_s, u"s:5"_s}));
  EXPECT_EQ(keys(buckets.of(DueBucket::noDue)), (QStringList{u"s:3"_s}));
  EXPECT_TRUE(buckets.of(DueBucket::later).isEmpty());
  EXPECT_FALSE(buckets.buckets.contains(DueBucket::later));
  EXPECT_TRUE(DueBuckets{}.isEmpty());

  const MyDayData day = MyDayData::fromTasks(tasks, now);
  EXPECT_EQ(keys(day.today), (QStringList{u"s:1"_s, u"s:4"_s}));
  EXPECT_EQ(keys(day.overdue), (QStringList{u"s:2"_s, u"s:5"_s}));

  const TasksCalendar calendar = TasksCalendar::fromTasks(tasks, now);
  EXPECT_EQ(keys(calendar.tasksOn(DateTime::local(2026, 1, 2, 23))), (QStringList{u"s:1"_s, u"s:4"_s}));
  EXPECT_TRUE(calendar.hasOverdue(now)) << "the 08:00 task is overdue at 10:00";
  EXPECT_FALSE(calendar.hasOverdue(DateTime::local(2026, 1, 1))) << "a DONE task is never overdue";
  EXPECT_TRUE(calendar.hasTasks(DateTime::local(2026, 1, 1)));
  EXPECT_TRUE(calendar.tasksOn(DateTime::local(2026, 1, 3)).isEmpty());
  int listed = 0;
  for (const auto& list : calendar.byDay) listed += list.size();
  EXPECT_EQ(listed, 4) << "a task without a due date is on no day";
  EXPECT_EQ(TasksCalendar::empty().now.millisecondsSinceEpoch(), 0);
}

}  // namespace
}  // namespace halvoren
