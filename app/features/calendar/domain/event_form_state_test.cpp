// The event form's record: the worked days and weeks, the end of an event of a given length, the derived
// start and end, the audience read from a stored visibility, equality and the text form.
#include "app/features/calendar/domain/event_form_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

TEST(EventFormStateTest, WeekOfTheMonthAndWeekday) {
  const std::vector<std::pair<int, int>> weeks = {{1, 1},  {7, 1},  {8, 2},  {14, 2},  {15, 3},
                                                  {21, 3}, {22, 4}, {28, 4}, {29, -1}, {31, -1}};
  for (const auto& [day, week] : weeks) EXPECT_EQ(eventMonthWeekOf(QDate(2025, 3, day)), week) << day;
  EXPECT_EQ(eventWeekdayOf(QDate(2025, 3, 10)), u"MONDAY"_s);
  EXPECT_EQ(eventWeekdayOf(QDate(2025, 3, 16)), u"SUNDAY"_s);
  EXPECT_EQ(eventWeekdayCodes().first(), u"MONDAY"_s);
}

TEST(EventFormStateTest, TheEndOfAnEventOfAGivenLength) {
  struct Case {
    QTime start;
    int minutes;
    QDate day;
    QTime end;
  };
  const std::vector<Case> cases = {
      {QTime(23, 0), 60, QDate(2025, 3, 13), QTime(0, 0)},
      {QTime(10, 0), 90, QDate(2025, 3, 12), QTime(11, 30)},
      {QTime(22, 30), 1500, QDate(2025, 3, 13), QTime(23, 30)},
      {QTime(22, 30), 1560, QDate(2025, 3, 14), QTime(0, 30)},
      {QTime(0, 0), 0, QDate(2025, 3, 12), QTime(0, 0)},
  };
  for (const Case& c : cases) {
    const EventFormEnd end = eventFormEndFrom(DateTime::local(2025, 3, 12), c.start, c.minutes);
    EXPECT_EQ(end.day.date(), c.day) << c.minutes;
    EXPECT_EQ(end.time, c.end) << c.minutes;
  }
  // Across the end of March the day is the next calendar day at midnight, whatever the clocks do.
  const EventFormEnd late = eventFormEndFrom(DateTime::local(2025, 3, 31), QTime(23, 30), 60);
  EXPECT_EQ(late.day.date(), QDate(2025, 4, 1));
  EXPECT_EQ(late.day.hour(), 0);
}

TEST(EventFormStateTest, StartEndAndSpan) {
  EventFormState s;
  s.day = DateTime::local(2025, 3, 12);
  s.startTime = QTime(22, 0);
  s.endDay = DateTime::local(2025, 3, 13);
  s.endTime = QTime(1, 0);
  EXPECT_EQ(eventFormStartsAt(s), DateTime::local(2025, 3, 12, 22, 0));
  EXPECT_EQ(eventFormEndsAt(s), DateTime::local(2025, 3, 13, 1, 0));
  EXPECT_EQ(eventFormSpanMinutes(s), 180);
  EXPECT_EQ(s.endDayOffset(), 1);
  s.allDay = true;
  EXPECT_EQ(eventFormStartsAt(s), DateTime::local(2025, 3, 12, 0, 0));
  EXPECT_EQ(eventFormEndsAt(s), DateTime::local(2025, 3, 13, 23, 59));
  EXPECT_EQ(eventFormSpanMinutes(s), std::nullopt);
  s.allDay = false;
  s.endTime.reset();
  EXPECT_EQ(eventFormEndsAt(s), std::nullopt);
  s.endDay.reset();
  EXPECT_EQ(s.effectiveEndDay(), s.day);
  EXPECT_EQ(s.effectiveMonthDay(), 12);
  s.byMonthDay = 31;
  EXPECT_EQ(s.effectiveMonthDay(), 31);
}

api::AudienceSpec collective(const char* ownerType, std::optional<qint64> ownerId) {
  api::AudienceSpec spec;
  spec.base_.type = u"COLLECTIVE"_s;
  spec.base_.ownerType = QString::fromLatin1(ownerType);
  spec.base_.ownerId = ownerId;
  return spec;
}

TEST(EventFormStateTest, TheAudienceOfAStoredVisibility) {
  api::AudienceSpec withFilters = collective("MINISTRY", 5);
  withFilters.filters = api::AudienceFilters{};
  api::AudienceSpec withMembers = collective("GROUP", 8);
  withMembers.memberIds = QList<qint64>{1, 2};
  api::AudienceSpec emptyMembers = collective("GROUP", 8);
  emptyMembers.memberIds = QList<qint64>{};
  api::AudienceSpec everyone;
  everyone.base_.type = u"WORKSPACE"_s;
  struct Case {
    const char* name;
    std::optional<api::CalendarVisibility> visibility;
    EventAudience audience;
  };
  const std::vector<Case> cases = {
      {"none", std::nullopt, EventAudienceNone{}},
      {"an empty visibility", api::CalendarVisibility{}, EventAudienceNone{}},
      {"a saved audience, without its name", api::CalendarVisibility{.audienceId = 4, .spec = everyone},
       EventAudienceNamed{4, std::nullopt}},
      {"a ministry", api::CalendarVisibility{.audienceId = std::nullopt, .spec = collective("MINISTRY", 5)},
       EventAudienceCollective{u"MINISTRY"_s, 5, std::nullopt}},
      {"a group with an empty member list",
       api::CalendarVisibility{.audienceId = std::nullopt, .spec = emptyMembers},
       EventAudienceCollective{u"GROUP"_s, 8, std::nullopt}},
      {"a ministry with filters", api::CalendarVisibility{.audienceId = std::nullopt, .spec = withFilters},
       EventAudienceCustom{withFilters}},
      {"a group with members", api::CalendarVisibility{.audienceId = std::nullopt, .spec = withMembers},
       EventAudienceCustom{withMembers}},
      {"a collective base without owner",
       api::CalendarVisibility{.audienceId = std::nullopt, .spec = collective("MINISTRY", std::nullopt)},
       EventAudienceCustom{collective("MINISTRY", std::nullopt)}},
      {"another kind of owner",
       api::CalendarVisibility{.audienceId = std::nullopt, .spec = collective("TEAM", 2)},
       EventAudienceCustom{collective("TEAM", 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EventAudience::fromVisibility(c.visibility), c.audience) << toString(c.audience).toStdString();
  }
  EXPECT_EQ(EventAudience(EventAudienceNone{}).toVisibility(), std::nullopt);
  const std::optional<api::CalendarVisibility> named =
      EventAudience(EventAudienceNamed{4, u"Youth"_s}).toVisibility();
  ASSERT_TRUE(named);
  EXPECT_EQ(named->audienceId, 4);
  EXPECT_FALSE(named->spec);
}

TEST(EventFormStateTest, WeekdaysCompareAsASetAndTheTextListsEveryField) {
  EventFormState a;
  a.day = DateTime::local(2025, 3, 12);
  a.weekdays = {u"FRIDAY"_s, u"MONDAY"_s};
  EventFormState b = a;
  b.weekdays = {u"MONDAY"_s, u"FRIDAY"_s};
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.reminderOffsets = {5};
  EXPECT_NE(a, b);
  const QString text = toString(a);
  EXPECT_TRUE(text.startsWith(u"EventFormState(calendarId: null, title: , "_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"weekdays: {MONDAY, FRIDAY}"_s)) << text.toStdString();
  EXPECT_TRUE(text.endsWith(u"endError: null, submitError: null)"_s)) << text.toStdString();
  EXPECT_EQ(text.count(u": "_s), 26);
}

}  // namespace
}  // namespace halvoren
