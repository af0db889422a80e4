#include "app/features/tasks/domain/my_tasks_counts.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

TEST(MyTasksCountsTest, TabCountsAndTheAttentionCountCountDifferentThings) {
  const DateTime now = DateTime::utc(2026, 1, 2, 10);
  const qint64 past = DateTime::utc(2026, 1, 1, 10).millisecondsSinceEpoch();
  const qint64 future = DateTime::utc(2026, 1, 5, 10).millisecondsSinceEpoch();
  struct Case {
    const char* name;
    TaskCountRow row;
    MyTasksCounts tabs;
    int attention;
  };
  const Case cases[] = {
      {"new, only helping", {u"NEW"_s, std::nullopt, false, false, true}, {1, 0, 0, 0}, 0},
      {"new, doing", {u"NEW"_s, std::nullopt, true, false, false}, {1, 0, 0, 0}, 1},
      {"in progress, doing, not due", {u"IN_PROGRESS"_s, future, true, false, false}, {0, 0, 0, 0}, 0},
      {"in progress, doing, overdue", {u"IN_PROGRESS"_s, past, true, false, false}, {1, 0, 0, 0}, 1},
      {"delegated, waiting for review", {u"PENDING_REVIEW"_s, future, false, true, false}, {0, 1, 0, 0}, 1},
      {"delegated, overdue", {u"IN_PROGRESS"_s, past, false, true, false}, {0, 1, 0, 0}, 0},
      {"helping, overdue", {u"IN_PROGRESS"_s, past, false, false, true}, {1, 0, 1, 0}, 0},
      {"done and overdue", {u"DONE"_s, past, true, true, true}, {0, 0, 0, 0}, 0},
      {"due exactly now",
       {u"IN_PROGRESS"_s, now.millisecondsSinceEpoch(), true, false, false},
       {0, 0, 0, 0},
       0},
      {"every role at once", {u"NEW"_s, past, true, true, true}, {1, 1, 1, 0}, 1},
  };
  QList<TaskCountRow> all;
  MyTasksCounts sum;
  int attention = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(MyTasksCounts::fromRows({c.row}, now), c.tabs) << c.name;
    EXPECT_EQ(attentionCountFromRows({c.row}, now), c.attention) << c.name;
    all.append(c.row);
    sum = {sum.doing + c.tabs.doing, sum.delegated + c.tabs.delegated, sum.helping + c.tabs.helping, 0};
    attention += c.attention;
  }
  EXPECT_EQ(MyTasksCounts::fromRows(all, now), sum);
  EXPECT_EQ(attentionCountFromRows(all, now), attention);
}

}  // namespace
}  // namespace halvoren
