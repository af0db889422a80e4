#include "app/features/tasks/domain/duty_template.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

api::TaskTemplateResponse templateRecord(const char* rotationMode, qint64 lastRotationIdx) {
  api::TaskTemplateResponse r;
  r.id = 1;
  r.title = u"Coffee"_s;
  r.rotationMode = QString::fromLatin1(rotationMode);
  r.lastRotationIdx = lastRotationIdx;
  r.recurrence = api::TaskRecurrence{.preset = u"DAILY"_s, .atTime = u"09:00"_s};
  r.executors = {{10, 2}, {20, 0}, {30, 1}};
  return r;
}

TEST(DutyTemplateTest, TheRotationStartsAfterTheLastIndexWrappingBothWays) {
  const DutyTemplate duty = DutyTemplate::fromResponse(templateRecord("ROUND_ROBIN", 0));
  QList<qint64> pool;
  for (const auto& e : duty.executors) pool.append(e.userId);
  EXPECT_EQ(pool, (QList<qint64>{20, 30, 10}));
  EXPECT_EQ(duty.nextExecutorIndex(), 1);
  EXPECT_EQ(duty.nextServerUserId(), 30);
  EXPECT_EQ(duty.queueFromNext(), (QList<qint64>{30, 10, 20}));

  const struct {
    qint64 last;
    qsizetype next;
  } indices[] = {{-1, 0}, {2, 0}, {-5, 2}, {7, 2}};
  for (const auto& i : indices) {
    EXPECT_EQ(DutyTemplate::fromResponse(templateRecord("ROUND_ROBIN", i.last)).nextExecutorIndex(), i.next)
        << i.last;
  }

  auto empty = templateRecord("ROUND_ROBIN", 0);
  empty.executors.clear();
  const DutyTemplate nobody = DutyTemplate::fromResponse(empty);
  EXPECT_FALSE(nobody.nextExecutorIndex());
  EXPECT_FALSE(nobody.nextServerUserId());
  EXPECT_TRUE(nobody.queueFromNext().isEmpty());

  // Any other mode is fixed: the pool does not matter.
  auto fixed = templateRecord("SOMETHING", 0);
  EXPECT_FALSE(DutyTemplate::fromResponse(fixed).nextServerUserId());
  EXPECT_TRUE(DutyTemplate::fromResponse(fixed).queueFromNext().isEmpty());
  fixed.fixedAssigneeId = 77;
  EXPECT_EQ(DutyTemplate::fromResponse(fixed).nextServerUserId(), 77);
  EXPECT_EQ(DutyTemplate::fromResponse(fixed).queueFromNext(), (QList<qint64>{77}));

  auto preset = templateRecord("FIXED", 0);
  preset.recurrence.reset();
  EXPECT_THROW(DutyTemplate::fromResponse(preset), DutyTemplateException);
}

QStringList dates(const QList<DateTime>& list) {
  QStringList out;
  for (const DateTime& d : list) out.append(d.toIso8601String().left(16));
  return out;
}

TEST(DutyTemplateTest, UpcomingRunsFollowThePreset) {
  foundation::ScopedTimeZone zone("Europe/Berlin");
  struct Case {
    const char* name;
    DutyRecurrence recurrence;
    DateTime from;
    QStringList expected;
  };
  const Case cases[] = {
      {"daily after today's run",
       {.preset = u"DAILY"_s, .atTime = u"09:00"_s},
       DateTime::local(2025, 3, 3, 10),
       {u"2025-03-04T09:00"_s, u"2025-03-05T09:00"_s, u"2025-03-06T09:00"_s, u"2025-03-07T09:00"_s,
        u"2025-03-08T09:00"_s}},
      {"daily at the run itself",
       {.preset = u"DAILY"_s, .atTime = u"09:00"_s},
       DateTime::local(2025, 3, 3, 9),
       {u"2025-03-03T09:00"_s, u"2025-03-04T09:00"_s, u"2025-03-05T09:00"_s, u"2025-03-06T09:00"_s,
        u"2025-03-07T09:00"_s}},
      {"every third day",
       {.preset = u"EVERY_N_DAYS"_s, .atTime = u"09:00"_s, .interval = 3},
       DateTime::local(2025, 3, 3, 8),
       {u"2025-03-03T09:00"_s, u"2025-03-06T09:00"_s, u"2025-03-09T09:00"_s, u"2025-03-12T09:00"_s,
        u"2025-03-15T09:00"_s}},
      {"interval 0 is 1",
       {.preset = u"EVERY_N_DAYS"_s, .atTime = u"09:00"_s, .interval = 0},
       DateTime::local(2025, 3, 3, 8),
       {u"2025-03-03T09:00"_s, u"2025-03-04T09:00"_s, u"2025-03-05T09:00"_s, u"2025-03-06T09:00"_s,
        u"2025-03-07T09:00"_s}},
      {"interval 1000 is 365",
       {.preset = u"EVERY_N_DAYS"_s, .atTime = u"09:00"_s, .interval = 1000},
       DateTime::local(2025, 3, 3, 8),
       {u"2025-03-03T09:00"_s, u"2026-03-03T09:00"_s, u"2027-03-03T09:00"_s, u"2028-03-02T09:00"_s,
        u"2029-03-02T09:00"_s}},
      {"Sundays",
       {.preset = u"WEEKLY"_s, .atTime = u"09:00"_s, .byWeekday = {7}},
       DateTime::local(2025, 3, 3),
       {u"2025-03-09T09:00"_s, u"2025-03-16T09:00"_s, u"2025-03-23T09:00"_s, u"2025-03-30T09:00"_s,
        u"2025-04-06T09:00"_s}},
      {"weekly without days", {.preset = u"WEEKLY"_s, .atTime = u"09:00"_s}, DateTime::local(2025, 3, 3), {}},
      {"the 31st from mid-January",
       {.preset = u"MONTHLY_DAY"_s, .atTime = u"09:00"_s, .byMonthDay = 31},
       DateTime::local(2024, 1, 15),
       {u"2024-01-31T09:00"_s, u"2024-02-29T09:00"_s, u"2024-03-31T09:00"_s, u"2024-04-30T09:00"_s,
        u"2024-05-31T09:00"_s}},
      {"the 31st after January's run",
       {.preset = u"MONTHLY_DAY"_s, .atTime = u"09:00"_s, .byMonthDay = 31},
       DateTime::local(2024, 1, 31, 10),
       {u"2024-02-29T09:00"_s, u"2024-03-31T09:00"_s, u"2024-04-30T09:00"_s, u"2024-05-31T09:00"_s,
        u"2024-06-30T09:00"_s}},
      {"monthly without a day",
       {.preset = u"MONTHLY_DAY"_s, .atTime = u"09:00"_s},
       DateTime::local(2024, 1, 1),
       {}},
      {"unknown preset", {.preset = u"YEARLY"_s, .atTime = u"09:00"_s}, DateTime::local(2024, 1, 1), {}},
      // Clocks go forward on 30 March 2025: the runs stay at 09:00.
      {"daily across the clock change",
       {.preset = u"DAILY"_s, .atTime = u"09:00"_s},
       DateTime::local(2025, 3, 29, 10),
       {u"2025-03-30T09:00"_s, u"2025-03-31T09:00"_s, u"2025-04-01T09:00"_s, u"2025-04-02T09:00"_s,
        u"2025-04-03T09:00"_s}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dates(upcomingOccurrences(c.recurrence, c.from)), c.expected) << c.name;

  const struct {
    const char* text;
    QTime time;
  } times[] = {{"7", QTime(7, 0)},     {"25:99", QTime(23, 59)}, {"", QTime(0, 0)},
               {"x:30", QTime(0, 30)}, {"-3:-1", QTime(0, 0)},   {"18:05", QTime(18, 5)}};
  for (const auto& t : times) EXPECT_EQ(parseDutyTime(QString::fromLatin1(t.text)), t.time) << t.text;
}

TEST(DutyTemplateTest, TheWireFormCarriesOnlyWhatThePresetUses) {
  const DutyRecurrence form{.preset = u"DAILY"_s,
                            .atTime = u"09:00"_s,
                            .interval = 3,
                            .byWeekday = {1, 2},
                            .byMonthDay = 4,
                            .timezone = u"Europe/Berlin"_s};
  const api::TaskRecurrence daily = form.toWire();
  EXPECT_FALSE(daily.interval || daily.byWeekday || daily.byMonthDay);
  EXPECT_EQ(daily.timezone, u"Europe/Berlin"_s);

  DutyRecurrence weekly = form;
  weekly.preset = u"WEEKLY"_s;
  EXPECT_EQ(weekly.toWire().byWeekday, (QList<qint64>{1, 2}));
  weekly.byWeekday.clear();
  EXPECT_FALSE(weekly.toWire().byWeekday) << "no weekdays are not sent as an empty list";

  DutyRecurrence every = form;
  every.preset = u"EVERY_N_DAYS"_s;
  EXPECT_EQ(every.toWire().interval, 3);
  EXPECT_FALSE(every.toWire().byMonthDay);

  EXPECT_TRUE(DutyRecurrence::fromWire(api::TaskRecurrence{.preset = u"WEEKLY"_s, .atTime = u"1:00"_s})
                  .byWeekday.isEmpty());
}

}  // namespace
}  // namespace halvoren
