#include "app/features/events/domain/schedule/event_schedule_days.h"
#include "app/features/events/domain/schedule/schedule_blocks.h"
#include "app/features/events/domain/schedule/schedule_entries.h"
#include "app/features/events/domain/schedule/schedule_test_support.h"
#include "app/features/events/domain/schedule/schedule_texts.h"
#include "app/features/events/domain/schedule/session_types.h"

#include "app/l10n/locale_resolution.h"

#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::at;
using testing::registration;
using testing::session;
using testing::SessionRow;

class ScheduleRulesTest : public ::testing::Test {
 protected:
  foundation::ScopedTimeZone zone_{"Europe/Moscow"};
};

QList<qint64> idsOf(const ScheduleEntry& entry) {
  QList<qint64> ids;
  for (const EventSession& s : entry.sessions) ids.append(s.id);
  return ids;
}

TEST_F(ScheduleRulesTest, TimeStateHoldsFromStartUntilBeforeEnd) {
  struct Case {
    const char* now;
    ScheduleTimeState expected;
  } cases[] = {
      {"09:59", ScheduleTimeState::upcoming},
      {"10:00", ScheduleTimeState::current},
      {"10:59", ScheduleTimeState::current},
      {"11:00", ScheduleTimeState::past},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timeState(at(u"10:00"_s), at(u"11:00"_s), at(QString::fromLatin1(c.now))), c.expected) << c.now;
  }
}

TEST_F(ScheduleRulesTest, EntriesClusterOverlapsAndNeedTwoRegistrableSessionsForAChoice) {
  struct Case {
    const char* name;
    QList<SessionRow> sessions;
    QList<QList<qint64>> singles;  // one list per entry; a list of more than one is a choice entry
    QList<bool> choice;
  } cases[] = {
      {"A and B registered and C overlapping B give one choice entry",
       {{1, u"10:00"_s, u"11:00"_s, true},
        {2, u"10:30"_s, u"11:30"_s, true},
        {3, u"11:15"_s, u"12:00"_s, false}},
       {{1, 2, 3}},
       {true}},
      {"touching sessions are separate",
       {{1, u"10:00"_s, u"11:00"_s, true}, {2, u"11:00"_s, u"12:00"_s, true}},
       {{1}, {2}},
       {false, false}},
      {"one registrable and one free stay single",
       {{1, u"10:00"_s, u"11:00"_s, true}, {2, u"10:30"_s, u"11:30"_s, false}},
       {{1}, {2}},
       {false, false}},
      {"two overlapping without registration stay single",
       {{1, u"10:00"_s, u"11:00"_s, false}, {2, u"10:00"_s, u"11:00"_s, false}},
       {{1}, {2}},
       {false, false}},
      {"equal starts order by id, whatever the input order",
       {{9, u"10:00"_s, u"10:30"_s, false},
        {4, u"09:00"_s, u"09:30"_s, false},
        {7, u"10:00"_s, u"10:30"_s, true},
        {5, u"10:00"_s, u"10:30"_s, true}},
       {{4}, {5, 7, 9}},
       {false, true}},
  };
  for (const Case& c : cases) {
    QList<EventSession> sessions;
    for (const SessionRow& row : c.sessions) sessions.append(session(row));
    const QList<ScheduleEntry> entries = scheduleEntries(sessions);
    ASSERT_EQ(entries.size(), c.singles.size()) << c.name;
    for (qsizetype i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(idsOf(entries[i]), c.singles[i]) << c.name << " entry " << i;
      EXPECT_EQ(entries[i].isChoice(), c.choice[i]) << c.name << " entry " << i;
    }
  }
}

TEST_F(ScheduleRulesTest, PartsNeverBecomeEntriesNorCountTowardsAChoice) {
  EventSession parent = session({1, u"10:00"_s, u"12:00"_s, true});
  EventSession part = session({2, u"10:00"_s, u"11:00"_s, true});
  part.parentSessionId = 1;
  const QList<ScheduleEntry> entries = scheduleEntries({parent, part});
  ASSERT_EQ(entries.size(), 1);
  EXPECT_FALSE(entries[0].isChoice());
  EXPECT_EQ(entries[0].id(), 1);
}

TEST_F(ScheduleRulesTest, ChoiceEntryIdStartAndEndSpanItsSessions) {
  const auto entries = scheduleEntries(
      {session({3, u"10:00"_s, u"11:00"_s, true}), session({2, u"10:30"_s, u"12:15"_s, true})});
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].id(), 3);
  EXPECT_EQ(entries[0].start(), at(u"10:00"_s));
  EXPECT_EQ(entries[0].end(), at(u"12:15"_s));
}

TEST_F(ScheduleRulesTest, ChoiceStatusFollowsSignUpsThenAvailability) {
  const auto open = [](qint64 id) { return session({id, u"10:00"_s, u"11:00"_s, true}); };
  const auto soldOut = [&](qint64 id) {
    EventSession s = open(id);
    s.seatsLeft = 0;
    return s;
  };
  const auto notYetOpen = [&](qint64 id, const char* opens) {
    EventSession s = open(id);
    s.registrationOpen = false;
    s.registrationOpensAt = at(QString::fromLatin1(opens));
    return s;
  };
  const auto closed = [&](qint64 id) {
    EventSession s = open(id);
    s.registrationOpen = false;
    return s;
  };
  EventSession plenary = session({9, u"10:00"_s, u"11:00"_s, false});
  EventSession unlimited = open(4);
  EventSession lastSeat = open(5);
  lastSeat.seatsLeft = 1;

  struct Case {
    const char* name;
    QList<EventSession> slot;
    std::optional<EventMySchedule> mine;
    ChoiceStatus expected;
  } cases[] = {
      {"signed up sessions in slot order",
       {open(1), open(2), open(3)},
       testing::mySchedule({}, {registration(3), registration(1)}),
       ChoiceChosen{{1, 3}}},
      {"a cancelled registration is no pick",
       {open(1), open(2)},
       testing::mySchedule({}, {registration(1, "CANCELLED")}),
       ChoiceNeedsChoice{}},
      {"only the first registration of a session counts",
       {open(1), open(2)},
       testing::mySchedule({}, {registration(1, "CANCELLED"), registration(1)}),
       ChoiceNeedsChoice{}},
      {"two open seminars", {open(1), open(2)}, std::nullopt, ChoiceNeedsChoice{}},
      {"two open seminars and a plenary", {open(1), open(2), plenary}, std::nullopt, ChoiceOptional{}},
      {"open without a seat count and one seat left",
       {unlimited, lastSeat},
       std::nullopt,
       ChoiceNeedsChoice{}},
      {"sold out and not yet open",
       {soldOut(1), notYetOpen(2, "09:30"), notYetOpen(3, "09:15")},
       std::nullopt,
       ChoiceUnavailable{SessionRegistrationAvailability::notYetOpen, at(u"09:15"_s)}},
      {"sold out and closed",
       {soldOut(1), closed(2)},
       std::nullopt,
       ChoiceUnavailable{SessionRegistrationAvailability::soldOut, std::nullopt}},
      {"an opening already passed is closed",
       {notYetOpen(1, "08:00"), closed(2)},
       std::nullopt,
       ChoiceUnavailable{SessionRegistrationAvailability::closed, std::nullopt}},
  };
  for (const Case& c : cases) {
    const ScheduleEntry entry{ScheduleEntry::Kind::choice, c.slot};
    const ChoiceStatus status = choiceStatus(entry, c.mine ? &*c.mine : nullptr, at(u"09:00"_s));
    EXPECT_EQ(status, c.expected) << c.name << ": " << toString(status).toStdString();
  }
}

TEST_F(ScheduleRulesTest, ScheduleDaysTakeAtMost31RangeDaysPlusEverySessionDay) {
  EventSchedule schedule;
  schedule.event.startsOn = foundation::DateTime::utc(2026, 3, 1);
  schedule.event.endsOn = foundation::DateTime::utc(2026, 4, 9);  // 40 days
  schedule.sessions = {session({1, u"10:00"_s, u"11:00"_s, false, 20}),
                       session({2, u"23:30"_s, u"+1 01:00"_s, false, 20}),
                       session({3, u"10:00"_s, u"11:00"_s, false, 30})};
  schedule.sessions[2].startsAt = foundation::DateTime::local(2026, 4, 20, 10);
  schedule.sessions[2].endsAt = foundation::DateTime::local(2026, 4, 20, 11);
  const QList<ScheduleDay> days = scheduleDays(schedule);
  ASSERT_EQ(days.size(), 32);
  EXPECT_EQ(days.first().localDate(), QDate(2026, 3, 1));
  EXPECT_EQ(days[30].localDate(), QDate(2026, 3, 31));
  EXPECT_EQ(days.last().localDate(), QDate(2026, 4, 20));
  EXPECT_EQ(days.first().date, foundation::DateTime::local(2026, 3, 1));
}

TEST_F(ScheduleRulesTest, ScheduleDaysKeepTheEventsStoredDatesInAZoneWestOfUtc) {
  foundation::ScopedTimeZone west("America/New_York");
  EventSchedule schedule;
  schedule.event.startsOn = foundation::DateTime::utc(2026, 3, 10);
  schedule.event.endsOn = foundation::DateTime::utc(2026, 3, 12);
  const QList<ScheduleDay> days = scheduleDays(schedule);
  ASSERT_EQ(days.size(), 3);
  EXPECT_EQ(days.first().localDate(), QDate(2026, 3, 10));
  EXPECT_EQ(days.last().localDate(), QDate(2026, 3, 12));
}

TEST_F(ScheduleRulesTest, ASessionPastMidnightBelongsToTheDayItStarts) {
  const QList<EventSession> sessions = {session({2, u"23:30"_s, u"+1 01:00"_s}),
                                        session({1, u"09:00"_s, u"10:00"_s})};
  EXPECT_EQ(sessionsOnDate(sessions, at(u"00:00"_s)).size(), 2);
  EXPECT_EQ(sessionsOnDate(sessions, at(u"00:00"_s))[0].id, 1);
  EXPECT_TRUE(sessionsOnDate(sessions, at(u"00:00"_s, 11)).isEmpty());
}

TEST_F(ScheduleRulesTest, ConflictsAreActiveSignUpsThatOverlapStrictly) {
  const EventSession a = session({1, u"10:00"_s, u"11:00"_s, true});
  const EventSession touching = session({2, u"11:00"_s, u"12:00"_s, true});
  const EventSession overlapping = session({3, u"10:30"_s, u"11:30"_s, true});
  const EventSession otherDay = session({4, u"10:00"_s, u"11:00"_s, true, 11});
  struct Case {
    const char* name;
    EventMySchedule mine;
    QSet<qint64> expected;
  } cases[] = {
      {"touching and other day",
       testing::mySchedule({a, touching, otherDay}, {registration(1), registration(2), registration(4)}),
       {}},
      {"overlap",
       testing::mySchedule({a, touching, overlapping}, {registration(1), registration(2), registration(3)}),
       {1, 2, 3}},
      {"cancelled never conflicts",
       testing::mySchedule({a, overlapping}, {registration(1), registration(3, "CANCELLED")}),
       {}},
      {"attended still holds its seat",
       testing::mySchedule({a, overlapping}, {registration(1), registration(3, "ATTENDED")}),
       {1, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(conflictingRegistrationIds(&c.mine), c.expected) << c.name;
  EXPECT_TRUE(conflictingRegistrationIds(nullptr).isEmpty());
}

TEST_F(ScheduleRulesTest, DaySummaryCountsWhatTheMemberAttendsAndTheFirstSlotWithoutAPick) {
  const QList<ScheduleEntry> entries = scheduleEntries({
      session({1, u"09:00"_s, u"09:30"_s}),
      session({2, u"10:00"_s, u"11:00"_s, true}),
      session({3, u"10:00"_s, u"11:00"_s, true}),
      session({4, u"12:00"_s, u"13:00"_s}),
      session({5, u"14:00"_s, u"15:00"_s, true}),
      session({6, u"14:00"_s, u"15:00"_s, true}),
  });
  ASSERT_EQ(entries.size(), 4);
  const auto mine = testing::mySchedule({}, {registration(2), registration(3)});
  struct Case {
    const char* name;
    const EventMySchedule* mine;
    DaySummary expected;
  } cases[] = {
      {"no sign-ups known", nullptr, {2, 2, 2, 1}},
      {"two picks in the first slot", &mine, {4, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daySummary(entries, c.mine, at(u"08:00"_s)), c.expected) << c.name;
  }
}

TEST_F(ScheduleRulesTest, DefaultDayIsTheFirstDayFromTodayElseTheLast) {
  const QList<ScheduleDay> days = {{at(u"00:00"_s, 10)}, {at(u"00:00"_s, 11)}, {at(u"00:00"_s, 12)}};
  struct Case {
    int today;
    int expected;
  } cases[] = {{5, 10}, {11, 11}, {12, 12}, {13, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(defaultScheduleDay(days, at(u"15:00"_s, c.today))->localDate().day(), c.expected) << c.today;
  }
  EXPECT_FALSE(defaultScheduleDay({}, at(u"15:00"_s)).has_value());
}

TEST_F(ScheduleRulesTest, NowLineStandsBetweenOrAcrossEntries) {
  const QList<ScheduleEntry> entries = scheduleEntries({
      session({1, u"09:00"_s, u"10:00"_s}), session({2, u"10:00"_s, u"11:00"_s}),
      session({3, u"12:00"_s, u"12:00"_s}),  // no span
      session({4, u"13:00"_s, u"15:00"_s}),
      session({5, u"13:30"_s, u"14:00"_s}),  // overlaps 4 without registration
  });
  ASSERT_EQ(entries.size(), 5);
  struct Case {
    const char* now;
    NowLinePosition expected;
  } cases[] = {
      {"08:00", NowLineBetween{0}},     {"09:00", NowLineOver{0, 0.0}}, {"09:30", NowLineOver{0, 0.5}},
      {"10:00", NowLineOver{1, 0.0}},   {"11:30", NowLineBetween{2}},   {"12:00", NowLineBetween{3}},
      {"13:45", NowLineOver{3, 0.375}}, {"15:00", NowLineBetween{5}},
  };
  for (const Case& c : cases) {
    const NowLinePosition position = nowLinePosition(entries, at(QString::fromLatin1(c.now)));
    EXPECT_EQ(position, c.expected) << c.now << ": " << toString(position).toStdString();
  }
  EXPECT_EQ(nowLinePosition({}, at(u"10:00"_s)), NowLinePosition(NowLineBetween{0}));
}

TEST_F(ScheduleRulesTest, BlocksGroupSinglesAndBreakAtTheNowLine) {
  const QList<ScheduleEntry> five =
      scheduleEntries({session({1, u"09:00"_s, u"10:00"_s}), session({2, u"10:00"_s, u"11:00"_s}),
                       session({3, u"11:00"_s, u"12:00"_s}), session({4, u"12:00"_s, u"13:00"_s}),
                       session({5, u"13:00"_s, u"14:00"_s})});
  using B = ScheduleBlock;
  struct Case {
    const char* name;
    std::optional<NowLinePosition> position;
    QList<ScheduleBlock> expected;
  } cases[] = {
      {"another day", std::nullopt, {B{0, 5}}},
      {"before the first", NowLineBetween{0}, {B{0, 5}}},
      {"after the last", NowLineBetween{5}, {B{0, 5, false, true}}},
      {"inside the third", NowLineOver{2, 0.5}, {B{0, 2, false, true}, B{2, 1, false, false, true}, B{3, 2}}},
      {"between the second and third", NowLineBetween{2}, {B{0, 2, false, true}, B{2, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(scheduleBlocks(five, c.position), c.expected) << c.name;

  const QList<ScheduleEntry> withSlot =
      scheduleEntries({session({1, u"09:00"_s, u"10:00"_s}), session({2, u"10:00"_s, u"11:00"_s, true}),
                       session({3, u"10:00"_s, u"11:00"_s, true}), session({4, u"12:00"_s, u"13:00"_s}),
                       session({5, u"13:00"_s, u"14:00"_s})});
  EXPECT_EQ(scheduleBlocks(withSlot, NowLineOver{1, 0.25}),
            (QList<ScheduleBlock>{B{0, 1, false, true}, B{1, 1, true, false, true}, B{2, 2}}));
}

TEST_F(ScheduleRulesTest, SessionTypesMatchTheTrimmedWireValueExactly) {
  const AppLocalizations& en = lookupAppLocalizations(u"en"_s);
  const AppLocalizations& ru = lookupAppLocalizations(u"ru"_s);
  EXPECT_EQ(sessionTypeIcon(u" SEMINAR "_s), 0xE600);
  EXPECT_EQ(knownSessionTypeLabel(en, u" SEMINAR "_s), u"Seminar"_s);
  EXPECT_EQ(knownSessionTypeLabel(ru, u"FREE_TIME"_s), u"Свободное время"_s);
  EXPECT_EQ(sessionTypeIcon(u"seminar"_s), std::nullopt);
  EXPECT_EQ(knownSessionTypeLabel(en, u"seminar"_s), std::nullopt);
}

TEST_F(ScheduleRulesTest, SeatsLineTexts) {
  const AppLocalizations& en = lookupAppLocalizations(u"en"_s);
  const AppLocalizations& ru = lookupAppLocalizations(u"ru"_s);
  struct Case {
    std::optional<qint64> capacity;
    std::optional<qint64> seatsLeft;
    const AppLocalizations& texts;
    std::optional<QString> expected;
  } cases[] = {
      {std::nullopt, 3, en, u"No seat limit"_s},
      {30, std::nullopt, en, std::nullopt},
      {30, 1, en, u"1 seat left"_s},
      {30, 2, en, u"2 seats left"_s},
      {30, 21, ru, u"Осталось 21 место"_s},
      {30, 3, ru, u"Осталось 3 места"_s},
      {30, 5, ru, u"Осталось 5 мест"_s},
  };
  for (const Case& c : cases) {
    EventSession s = session({1, u"10:00"_s, u"11:00"_s, true});
    s.capacity = c.capacity;
    s.seatsLeft = c.seatsLeft;
    EXPECT_EQ(sessionSeatsLine(c.texts, s), c.expected);
  }
}

TEST_F(ScheduleRulesTest, TimeRangeAndMetaMarks) {
  EventSession s = session({7, u"09:05"_s, u"11:30"_s});
  EXPECT_EQ(sessionTimeRange(s, u"ru"_s), u"09:05–11:30"_s);
  EXPECT_TRUE(scheduleMetaMarks(u"event-session"_s, s).isEmpty());
  s.hasMaterials = true;
  s.streamUrl = u"  "_s;
  EXPECT_EQ(scheduleMetaMarks(u"event-session"_s, s),
            (QList<ScheduleMetaMark>{{0xE39A, u"event-session-materials-7"_s}}));
  s.streamUrl = u"https://stream.example/7"_s;
  EXPECT_EQ(scheduleMetaMarks(u"event-seminar-card"_s, s).size(), 2);
  EXPECT_EQ(scheduleMetaMarks(u"event-seminar-card"_s, s)[1].key, u"event-seminar-card-stream-7"_s);
}

TEST_F(ScheduleRulesTest, HasOpenRegistrationNeedsBothFlags) {
  EventSchedule schedule;
  EventSession s = session({1, u"10:00"_s, u"11:00"_s, true});
  s.registrationOpen = false;
  schedule.sessions = {s};
  EXPECT_FALSE(hasOpenRegistration(schedule));
  schedule.sessions[0].registrationOpen = true;
  EXPECT_TRUE(hasOpenRegistration(schedule));
  schedule.sessions[0].requiresRegistration = false;
  EXPECT_FALSE(hasOpenRegistration(schedule));
}

}  // namespace
}  // namespace halvoren
