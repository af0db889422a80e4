// The rules of the rotation form: switching presets, toggling weekdays, the time the picker opens on and
// stores, and the rotation queue after the people sheet, a drag and a removal.
#include "app/features/tasks/presentation/duties/duty_form_rules.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(DutyFormRulesTest, ChoosingAPresetStartsItsParameterFromItsDefault) {
  const DutyRecurrence bare{.preset = u"DAILY"_s, .atTime = u"06:45"_s, .timezone = u"Europe/Moscow"_s};
  struct Case {
    QString preset;
    QList<qint64> byWeekday;
    std::optional<qint64> byMonthDay;
    std::optional<qint64> interval;
  };
  const std::vector<Case> cases = {{u"WEEKLY"_s, {7}, std::nullopt, std::nullopt},
                                   {u"MONTHLY_DAY"_s, {}, 1, std::nullopt},
                                   {u"EVERY_N_DAYS"_s, {}, std::nullopt, 2},
                                   {u"DAILY"_s, {}, std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset.toStdString());
    const DutyRecurrence next = recurrenceWithPreset(bare, c.preset);
    EXPECT_EQ(next.preset, c.preset);
    EXPECT_EQ(next.byWeekday, c.byWeekday);
    EXPECT_EQ(next.byMonthDay, c.byMonthDay);
    EXPECT_EQ(next.interval, c.interval);
    EXPECT_EQ(next.atTime, u"06:45"_s);
    EXPECT_EQ(next.timezone, u"Europe/Moscow"_s);
  }
}

TEST(DutyFormRulesTest, PresetsKeepTheirOwnParameterAndDropTheOthers) {
  DutyRecurrence weekly{.preset = u"WEEKLY"_s, .atTime = u"09:00"_s, .byWeekday = {1, 3}};
  // Reselecting the same preset keeps its value; leaving it drops it, and coming back starts again at 7.
  EXPECT_EQ(recurrenceWithPreset(weekly, u"WEEKLY"_s).byWeekday, (QList<qint64>{1, 3}));
  const DutyRecurrence daily = recurrenceWithPreset(weekly, u"DAILY"_s);
  EXPECT_TRUE(daily.byWeekday.isEmpty());
  EXPECT_EQ(recurrenceWithPreset(daily, u"WEEKLY"_s).byWeekday, QList<qint64>{7});

  DutyRecurrence monthly{.preset = u"MONTHLY_DAY"_s, .atTime = u"09:00"_s, .byMonthDay = 31};
  EXPECT_EQ(recurrenceWithPreset(monthly, u"MONTHLY_DAY"_s).byMonthDay, 31);
  EXPECT_EQ(recurrenceWithPreset(monthly, u"EVERY_N_DAYS"_s).byMonthDay, std::nullopt);
  DutyRecurrence everyFive{.preset = u"EVERY_N_DAYS"_s, .atTime = u"09:00"_s, .interval = 5};
  EXPECT_EQ(recurrenceWithPreset(everyFive, u"EVERY_N_DAYS"_s).interval, 5);
  EXPECT_EQ(recurrenceWithPreset(everyFive, u"WEEKLY"_s).interval, std::nullopt);
}

TEST(DutyFormRulesTest, WeekdaysToggleAndStayAscending) {
  DutyRecurrence r{.preset = u"WEEKLY"_s, .atTime = u"09:00"_s, .byWeekday = {1, 3}};
  r = recurrenceToggledWeekday(r, 5);
  EXPECT_EQ(r.byWeekday, (QList<qint64>{1, 3, 5}));
  r = recurrenceToggledWeekday(r, 3);
  EXPECT_EQ(r.byWeekday, (QList<qint64>{1, 5}));
  r = recurrenceToggledWeekday(recurrenceToggledWeekday(r, 1), 5);
  // The last weekday may go; choosing "Weekly" again then starts from Sunday.
  EXPECT_TRUE(r.byWeekday.isEmpty());
  EXPECT_EQ(recurrenceWithPreset(r, u"WEEKLY"_s).byWeekday, QList<qint64>{7});
  EXPECT_EQ(recurrenceToggledWeekday(DutyRecurrence{.byWeekday = {6, 2}}, 4).byWeekday,
            (QList<qint64>{2, 4, 6}));
}

TEST(DutyFormRulesTest, TimesAreReadLenientlyAndWrittenWithTwoDigits) {
  const std::vector<std::pair<QString, QString>> cases = {
      {u"7:5"_s, u"07:05"_s},   {u"25:99"_s, u"23:59"_s}, {u"09:30"_s, u"09:30"_s}, {u"-4:-1"_s, u"00:00"_s},
      {u"abc"_s, u"09:00"_s},   {QString(), u"09:00"_s},  {u"x:30"_s, u"09:30"_s},  {u"18"_s, u"18:00"_s},
      {u"18:zz"_s, u"18:00"_s}, {u"0:0"_s, u"00:00"_s}};
  for (const auto& [text, written] : cases) {
    EXPECT_EQ(formatEditorTime(parseEditorTime(text)), written) << text.toStdString();
  }
}

TEST(DutyFormRulesTest, PickedPeopleKeepTheQueuedOrderAndNewcomersJoinAtTheEnd) {
  struct Case {
    QList<qint64> pool;
    QList<qint64> picked;
    QList<qint64> merged;
  };
  const std::vector<Case> cases = {
      {{3, 1, 2}, {1, 2, 3}, {3, 1, 2}},     // the same people again: same order
      {{3, 1, 2}, {3, 2}, {3, 2}},           // unticking one removes only that one
      {{3, 1}, {3, 1, 7, 5}, {3, 1, 7, 5}},  // two added join after the pool
      {{3, 1}, {5, 1}, {1, 5}},              // both at once
      {{}, {4, 2}, {4, 2}},
      {{4, 2}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(poolMergedWithPicked(c.pool, c.picked), c.merged);
  }
}

TEST(DutyFormRulesTest, ADroppedRowLandsBeforeTheRowItWasDroppedOn) {
  const QList<qint64> pool = {10, 20, 30};
  struct Case {
    int from;
    int to;
    QList<qint64> moved;
  };
  const std::vector<Case> cases = {
      {0, 3, {20, 30, 10}},  // the first below the last becomes third
      {0, 2, {20, 10, 30}}, {2, 0, {30, 10, 20}},  {1, 1, {10, 20, 30}}, {1, 2, {10, 20, 30}},
      {2, 1, {10, 30, 20}}, {-1, 2, {10, 20, 30}}, {0, 4, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(poolReordered(pool, c.from, c.to), c.moved) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(poolWithout({5, 6, 5}, 5), (QList<qint64>{6, 5}));
  EXPECT_EQ(poolWithout({5, 6}, 9), (QList<qint64>{5, 6}));
}

}  // namespace
}  // namespace halvoren
