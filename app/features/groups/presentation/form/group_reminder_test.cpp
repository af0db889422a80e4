#include "app/features/groups/domain/group_reminder.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(GroupReminderRulesTest, ReadsAndWritesTimesOfDay) {
  const struct {
    std::optional<QString> text;
    std::optional<int> minutes;
  } reads[] = {
      {u"7:5"_s, 425},     {u"00:00"_s, 0},  {u"23:59"_s, 1439}, {u"19:00"_s, 1140},
      {u"07:05:00"_s, {}}, {u"24:00"_s, {}}, {u"12:60"_s, {}},   {u""_s, {}},
      {u"ab:cd"_s, {}},    {u"1900"_s, {}},  {u"-1:30"_s, {}},   {std::nullopt, {}},
  };
  for (const auto& c : reads)
    EXPECT_EQ(parseHhMm(c.text), c.minutes) << c.text.value_or(u"none"_s).toStdString();

  const struct {
    int minutes;
    QString text;
  } writes[] = {{1470, u"00:30"_s}, {65, u"01:05"_s}, {-30, u"23:30"_s}, {0, u"00:00"_s}, {1439, u"23:59"_s}};
  for (const auto& c : writes) EXPECT_EQ(formatHhMm(c.minutes), c.text) << c.minutes;
}

TEST(GroupReminderRulesTest, SundayIsFollowedByMonday) {
  EXPECT_EQ(nextWeekday(7), 1);
  EXPECT_EQ(nextWeekday(1), 2);
  EXPECT_EQ(nextWeekday(6), 7);
}

TEST(GroupReminderRulesTest, DefaultSlotIsTwoHoursAfterTheStart) {
  const struct {
    std::optional<int> day;
    std::optional<QString> time;
    std::optional<ReminderSlot> slot;
  } cases[] = {
      {5, u"19:00"_s, ReminderSlot{5, u"21:00"_s}},
      {5, u"22:30"_s, ReminderSlot{6, u"00:30"_s}},
      {7, u"23:00"_s, ReminderSlot{1, u"01:00"_s}},
      {1, u"22:00"_s, ReminderSlot{2, u"00:00"_s}},
      {1, u"21:59"_s, ReminderSlot{1, u"23:59"_s}},
      {3, u"25:00"_s, std::nullopt},
      {0, u"19:00"_s, std::nullopt},
      {8, u"19:00"_s, std::nullopt},
      {std::nullopt, u"19:00"_s, std::nullopt},
      {3, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<ReminderSlot> slot = defaultReminderSlot(c.day, c.time);
    EXPECT_EQ(slot, c.slot) << c.day.value_or(-1) << " " << c.time.value_or(u"none"_s).toStdString() << " -> "
                            << (slot ? toString(*slot).toStdString() : "none");
  }
}

TEST(GroupReminderRulesTest, SlotLiesAfterTheStartOrOnTheNextDay) {
  // A meeting on Wednesday at 19:00 unless the case says otherwise.
  const struct {
    std::optional<int> meetingDay;
    std::optional<QString> meetingTime;
    std::optional<int> day;
    std::optional<QString> time;
    bool valid;
  } cases[] = {
      {3, u"19:00"_s, 3, u"19:00"_s, false},
      {3, u"19:00"_s, 3, u"19:01"_s, true},
      {3, u"19:00"_s, 3, u"18:59"_s, false},
      {3, u"19:00"_s, 4, u"08:00"_s, true},
      {3, u"19:00"_s, 4, u"00:00"_s, true},
      {3, u"19:00"_s, 4, u"23:59"_s, true},
      {3, u"19:00"_s, 5, u"00:00"_s, false},
      {3, u"19:00"_s, 5, u"20:00"_s, false},
      {3, u"19:00"_s, 2, u"23:00"_s, false},
      {7, u"19:00"_s, 1, u"09:00"_s, true},
      {7, u"19:00"_s, 6, u"21:00"_s, false},
      {3, u"19:00"_s, 4, u"24:00"_s, false},
      {3, u"19:00"_s, std::nullopt, u"21:00"_s, false},
      {3, u"19:00"_s, 3, std::nullopt, false},
      {std::nullopt, u"19:00"_s, 3, u"21:00"_s, false},
      {3, std::nullopt, 3, u"21:00"_s, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isReminderSlotValid(c.meetingDay, c.meetingTime, c.day, c.time), c.valid)
        << c.meetingDay.value_or(-1) << " " << c.meetingTime.value_or(u"none"_s).toStdString() << " / "
        << c.day.value_or(-1) << " " << c.time.value_or(u"none"_s).toStdString();
  }
}

TEST(GroupReminderRulesTest, SlotTextForm) {
  EXPECT_EQ(toString(ReminderSlot{4, u"09:00"_s}), u"ReminderSlot(4, 09:00)"_s);
}

}  // namespace
}  // namespace halvoren
