// ctest-label: realtime (loopback sockets and servers, on real time)
// Calendars on the local test backend through the client's own repository: the demo user's calendars with
// their settings and who may add events, and which the two scopes cover; repeats expanded in the event's
// zone across daylight-saving changes (weekly, monthly by date and by the last weekday, until and count; the
// wall-clock start and end kept, a repeated hour taking its first instant), in the machine's zone when the
// request names none, and from the window on for a long series; deleting one occurrence, this and the
// following ones, or the series; clearing fields and moving an event; feed links, which leave out hidden
// calendars; and the refusals the client maps.
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "app/features/calendar/data/audience_repository.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "foundation/time/time_testing.h"
#include "tests/support/backend/calendar_store.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvoren::testing {
namespace calendar_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;
using foundation::testing::runTask;

constexpr qint64 kPersonal = 1;
constexpr qint64 kChurch = 2;  // the demo user manages it, the second one is among its editors
constexpr qint64 kAlpha = 3;
constexpr qint64 kWorship = 4;
constexpr qint64 kHomeGroup = 5;
constexpr qint64 kYouth = 9;  // a group calendar the demo user does not belong to

QList<DateTime> startsInUtc(const QList<CalendarOccurrence>& occurrences, qint64 eventId) {
  QList<DateTime> starts;
  for (const CalendarOccurrence& o : occurrences) {
    if (o.eventId == eventId) starts.append(o.start.toUtc());
  }
  return starts;
}

template <typename T>
std::optional<CalendarErrorReason> refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const CalendarException& e) {
    return e.reason();
  }
  return std::nullopt;
}

api::CreateCalendarEventRequest weekly(const QString& title, DateTime start, int minutes,
                                       api::CalendarEventRecurrence rule) {
  api::CreateCalendarEventRequest request;
  request.title = title;
  request.startsAt = start;
  request.endsAt = start + std::chrono::minutes(minutes);
  request.timezone = u"Europe/Berlin"_s;
  request.recurrence = std::move(rule);
  return request;
}

class CalendarBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  std::shared_ptr<foundation::HttpClient> signIn(const QString& phone) {
    return signedInHttpClient(backend_, realClock_, phone);
  }

  QList<CalendarOccurrence> merged(CalendarRepository& repo, DateTime from, DateTime to) {
    return runTask(repo.getMergedEvents(from, true, to));
  }

  foundation::FakeClock clock_{DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(CalendarBackendTest, TheDemoUserSeesTheirCalendarsWithTheirOwnSettingsAndWhereTheyMayAddEvents) {
  CalendarRepository demo(signIn(TestBackend::demoPhone()));
  const QList<Calendar> all = runTask(demo.listCalendars(true));
  QList<qint64> ids;
  for (const Calendar& c : all) ids.append(c.id);
  EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4, 5, kYouth}))
      << "not the archived one, another's personal one or the other church's; as a manager also a group's "
         "the demo user is not in";
  EXPECT_TRUE(all[0].canCreateEvents);
  EXPECT_TRUE(all[1].canCreateEvents) << "the demo user manages the church's calendars";
  EXPECT_EQ(all[3].baseColor, std::nullopt);
  EXPECT_EQ(all[3].colorOverride, u"#FF2D55"_s);
  EXPECT_FALSE(all[4].notificationsEnabled);
  EXPECT_EQ(all[2].ownerType, u"GROUP"_s);

  QList<qint64> personal;
  for (const Calendar& c : runTask(demo.listCalendars(false))) personal.append(c.id);
  EXPECT_EQ(personal, (QList<qint64>{kPersonal, kChurch, kAlpha, kWorship, kHomeGroup}))
      << "the calendars the demo user belongs to: their own, their church's and their groups' and ministry's";

  runTask(demo.updateSettings(kAlpha, api::UpdateCalendarSettingsRequest{.colorOverride = u"#5856D6"_s}));
  runTask(demo.updateSettings(kAlpha, api::UpdateCalendarSettingsRequest{.enabled = false}));
  Calendar alpha = runTask(demo.listCalendars(true))[2];
  EXPECT_EQ(alpha.colorOverride, u"#5856D6"_s);
  EXPECT_FALSE(alpha.enabled);
  runTask(demo.updateSettings(kAlpha, api::UpdateCalendarSettingsRequest{.colorOverride = u""_s}));
  alpha = runTask(demo.listCalendars(true))[2];
  EXPECT_EQ(alpha.colorOverride, std::nullopt) << "the empty text clears the override";

  CalendarRepository second(signIn(TestBackend::demoSecondPhone()));
  QList<qint64> secondIds;
  for (const Calendar& c : runTask(second.listCalendars(true))) {
    secondIds.append(c.id);
    if (c.id == kChurch) {
      EXPECT_TRUE(c.canCreateEvents) << "the second demo user edits the church's calendar";
    }
    if (c.id == kAlpha) {
      EXPECT_TRUE(c.canCreateEvents) << "as one of its editors";
    }
  }
  EXPECT_EQ(secondIds, (QList<qint64>{kChurch, kAlpha, kWorship, 7, kYouth}))
      << "a plain member: not another member's personal calendar, nor a group's they are not in";

  AudienceRepository audiences(signIn(TestBackend::demoPhone()));
  EXPECT_EQ(runTask(audiences.listAudiences()).size(), 3) << "the workspace's saved audiences, not archived";
}

TEST_F(CalendarBackendTest, RepeatsKeepTheirWallClockTimeAcrossTheChangeToSummerTime) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  // Berlin moves to summer time on Sunday 31 March 2030: 10:00 there is 09:00 UTC before, 08:00 after.
  api::CalendarEventRecurrence mondays{
      .preset = u"WEEKLY"_s, .byWeekday = QList<QString>{u"MONDAY"_s}, .until = DateTime::utc(2030, 4, 8, 8)};
  const CalendarEventDetail made =
      runTask(repo.createEvent(kPersonal, weekly(u"Standup"_s, DateTime::utc(2030, 3, 18, 9), 30, mondays)));
  EXPECT_EQ(made.recurrence->until->toUtc(), DateTime::utc(2030, 4, 8, 8));
  const QList<DateTime> starts =
      startsInUtc(merged(repo, DateTime::utc(2030, 3, 1), DateTime::utc(2030, 5, 1)), made.id);
  EXPECT_EQ(starts, (QList<DateTime>{DateTime::utc(2030, 3, 18, 9), DateTime::utc(2030, 3, 25, 9),
                                     DateTime::utc(2030, 4, 1, 8), DateTime::utc(2030, 4, 8, 8)}))
      << "the occurrence starting at `until` itself is included";
}

TEST_F(CalendarBackendTest, OccurrencesKeepTheSeriesWallClockStartAndEndAcrossClockChanges) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  // Berlin moves to summer time on 29 March 2026 (02:00 → 03:00) and back on 25 October (03:00 → 02:00).
  struct Case {
    const char* name;
    DateTime first;
    std::chrono::minutes length;
    bool allDay;
    QStringList occurrences;  // start and end, UTC
  };
  auto span = [](DateTime start, DateTime end) {
    return start.toIso8601String() + u" → "_s + end.toIso8601String();
  };
  const Case cases[] = {
      {"an all-day Sunday over the short day: midnight to midnight",
       DateTime::utc(2026, 3, 21, 23),
       std::chrono::hours(24),
       true,
       {span(DateTime::utc(2026, 3, 21, 23), DateTime::utc(2026, 3, 22, 23)),
        span(DateTime::utc(2026, 3, 28, 23), DateTime::utc(2026, 3, 29, 22)),
        span(DateTime::utc(2026, 4, 4, 22), DateTime::utc(2026, 4, 5, 22))}},
      {"an all-day Sunday over the long day: midnight to midnight",
       DateTime::utc(2026, 10, 17, 22),
       std::chrono::hours(24),
       true,
       {span(DateTime::utc(2026, 10, 17, 22), DateTime::utc(2026, 10, 18, 22)),
        span(DateTime::utc(2026, 10, 24, 22), DateTime::utc(2026, 10, 25, 23)),
        span(DateTime::utc(2026, 10, 31, 23), DateTime::utc(2026, 11, 1, 23))}},
      {"02:30 in the repeated hour: its first instant, still in summer time",
       DateTime::utc(2026, 10, 18, 0, 30),
       std::chrono::minutes(60),
       false,
       {span(DateTime::utc(2026, 10, 18, 0, 30), DateTime::utc(2026, 10, 18, 1, 30)),
        span(DateTime::utc(2026, 10, 25, 0, 30), DateTime::utc(2026, 10, 25, 2, 30)),
        span(DateTime::utc(2026, 11, 1, 1, 30), DateTime::utc(2026, 11, 1, 2, 30))}},
      {"02:30 in the skipped hour: shifted forward by the jump, to 03:30, keeping its length",
       DateTime::utc(2026, 3, 22, 1, 30),
       std::chrono::minutes(60),
       false,
       {span(DateTime::utc(2026, 3, 22, 1, 30), DateTime::utc(2026, 3, 22, 2, 30)),
        span(DateTime::utc(2026, 3, 29, 1, 30), DateTime::utc(2026, 3, 29, 2, 30)),
        span(DateTime::utc(2026, 4, 5, 0, 30), DateTime::utc(2026, 4, 5, 1, 30))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api::CalendarEventRecurrence sundays{
        .preset = u"WEEKLY"_s, .byWeekday = QList<QString>{u"SUNDAY"_s}, .count = 3};
    api::CreateCalendarEventRequest request = weekly(u"Sunday"_s, c.first, 0, sundays);
    request.endsAt = c.first + c.length;
    request.allDay = c.allDay;
    const CalendarEventDetail made = runTask(repo.createEvent(kPersonal, request));
    QStringList got;
    for (const CalendarOccurrence& o :
         merged(repo, c.first - std::chrono::hours(48), c.first + std::chrono::hours(24 * 20))) {
      if (o.eventId == made.id) got.append(span(o.start.toUtc(), o.end.value_or(o.start).toUtc()));
    }
    EXPECT_EQ(got, c.occurrences);
  }
}

TEST_F(CalendarBackendTest, ARequestWithoutAZoneRepeatsInTheMachinesZone) {
  foundation::ScopedTimeZone berlin("Europe/Berlin");
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  api::CreateCalendarEventRequest request =
      weekly(u"Standup"_s, DateTime::utc(2030, 3, 18, 9), 30,
             {.preset = u"WEEKLY"_s, .byWeekday = QList<QString>{u"MONDAY"_s}, .count = 3});
  request.timezone.reset();
  const CalendarEventDetail made = runTask(repo.createEvent(kPersonal, request));
  EXPECT_EQ(made.timezone, u"Europe/Berlin"_s);
  EXPECT_EQ(startsInUtc(merged(repo, DateTime::utc(2030, 3, 1), DateTime::utc(2030, 5, 1)), made.id),
            (QList<DateTime>{DateTime::utc(2030, 3, 18, 9), DateTime::utc(2030, 3, 25, 9),
                             DateTime::utc(2030, 4, 1, 8)}))
      << "10:00 in Berlin before and after the change to summer time";
}

TEST_F(CalendarBackendTest, ALongRunningSeriesStillShowsInTodaysWindow) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  // Every weekday since 2005: well over five thousand starts before the window.
  api::CalendarEventRecurrence weekdays{
      .preset = u"WEEKLY"_s,
      .byWeekday = QList<QString>{u"MONDAY"_s, u"TUESDAY"_s, u"WEDNESDAY"_s, u"THURSDAY"_s, u"FRIDAY"_s}};
  const CalendarEventDetail made = runTask(
      repo.createEvent(kPersonal, weekly(u"Morning prayer"_s, DateTime::utc(2005, 1, 3, 6), 30, weekdays)));
  EXPECT_EQ(startsInUtc(merged(repo, DateTime::utc(2030, 6, 16), DateTime::utc(2030, 6, 19)), made.id),
            (QList<DateTime>{DateTime::utc(2030, 6, 17, 5), DateTime::utc(2030, 6, 18, 5)}))
      << "Monday and Tuesday of that week, at 07:00 Berlin summer time";
}

TEST_F(CalendarBackendTest, MonthlyRepeatsSkipMonthsWithoutTheirDayAndFindTheLastWeekday) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  struct Case {
    const char* name;
    api::CalendarEventRecurrence rule;
    DateTime first;
    QList<DateTime> starts;
  };
  const Case cases[] = {
      {"the 31st, twice",
       {.preset = u"MONTHLY_DATE"_s, .byMonthDay = 31, .count = 3},
       DateTime::utc(2030, 1, 31, 17),
       {DateTime::utc(2030, 1, 31, 17), DateTime::utc(2030, 3, 31, 16), DateTime::utc(2030, 5, 31, 16)}},
      {"the last Sunday, every other month",
       {.preset = u"MONTHLY_WEEKDAY"_s,
        .interval = 2,
        .byWeekday = QList<QString>{u"SUNDAY"_s},
        .monthWeek = -1,
        .count = 3},
       DateTime::utc(2030, 1, 27, 9),
       {DateTime::utc(2030, 1, 27, 9), DateTime::utc(2030, 3, 31, 8), DateTime::utc(2030, 5, 26, 8)}},
      {"the second Tuesday",
       {.preset = u"MONTHLY_WEEKDAY"_s,
        .byWeekday = QList<QString>{u"TUESDAY"_s},
        .monthWeek = 2,
        .count = 2},
       DateTime::utc(2030, 1, 8, 18),
       {DateTime::utc(2030, 1, 8, 18), DateTime::utc(2030, 2, 12, 18)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CalendarEventDetail made =
        runTask(repo.createEvent(kPersonal, weekly(u"M"_s, c.first, 60, c.rule)));
    EXPECT_EQ(startsInUtc(merged(repo, DateTime::utc(2030, 1, 1), DateTime::utc(2030, 12, 1)), made.id),
              c.starts);
  }
}

TEST_F(CalendarBackendTest, DeletingByScopeRemovesOneOccurrenceTheFollowingOnesOrTheSeries) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  api::CalendarEventRecurrence everyMonday{.preset = u"WEEKLY"_s, .byWeekday = QList<QString>{u"MONDAY"_s}};
  const CalendarEventDetail series = runTask(
      repo.createEvent(kPersonal, weekly(u"Choir"_s, DateTime::utc(2030, 9, 2, 17), 60, everyMonday)));
  const DateTime from = DateTime::utc(2030, 9, 1);
  const DateTime to = DateTime::utc(2030, 10, 1);
  auto occurrenceAt = [&](int day) {
    for (const CalendarOccurrence& o : merged(repo, from, to)) {
      if (o.eventId == series.id && o.start.toUtc() == DateTime::utc(2030, 9, day, 17)) return o;
    }
    ADD_FAILURE() << "no occurrence on " << day;
    return CalendarOccurrence{};
  };
  const CalendarOccurrence ninth = occurrenceAt(9);
  ASSERT_TRUE(ninth.recurrenceId);
  EXPECT_FALSE(ninth.recurrenceId->isUtc());
  runTask(repo.deleteEvent(series.id, ninth.recurrenceId, EventDeleteScope::occurrence));
  EXPECT_EQ(startsInUtc(merged(repo, from, to), series.id),
            (QList<DateTime>{DateTime::utc(2030, 9, 2, 17), DateTime::utc(2030, 9, 16, 17),
                             DateTime::utc(2030, 9, 23, 17), DateTime::utc(2030, 9, 30, 17)}));

  runTask(repo.deleteEvent(series.id, occurrenceAt(23).recurrenceId, EventDeleteScope::thisAndFuture));
  EXPECT_EQ(startsInUtc(merged(repo, from, to), series.id),
            (QList<DateTime>{DateTime::utc(2030, 9, 2, 17), DateTime::utc(2030, 9, 16, 17)}));

  EXPECT_EQ(refusalOf(repo.deleteEvent(series.id, std::nullopt, EventDeleteScope::occurrence)),
            CalendarErrorReason::recurrenceInvalid)
      << "one occurrence of a series is named by its recurrence id";
  runTask(repo.deleteEvent(series.id, std::nullopt, EventDeleteScope::series));
  EXPECT_TRUE(startsInUtc(merged(repo, from, to), series.id).isEmpty());
  EXPECT_EQ(refusalOf(repo.getEvent(series.id)), CalendarErrorReason::notFound);
}

TEST_F(CalendarBackendTest, AnUpdateClearsWhatItNamesAndMovesTheEventToAnotherCalendar) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  api::CreateCalendarEventRequest request;
  request.title = u"Team night"_s;
  request.description = u"Bring snacks"_s;
  request.location = u"Hall"_s;
  request.startsAt = DateTime::utc(2030, 7, 1, 17);
  request.endsAt = DateTime::utc(2030, 7, 1, 19);
  request.reminderOffsetsMinutes = QList<qint64>{30};
  const CalendarEventDetail made = runTask(repo.createEvent(kPersonal, request));
  EXPECT_EQ(made.reminderOffsets, QList<int>{30});

  api::UpdateCalendarEventRequest change;
  change.title = u"Team evening"_s;
  change.reminderOffsetsMinutes = QList<qint64>{};
  const CalendarEventDetail saved = runTask(repo.updateEvent(
      made.id, change,
      CalendarEventPatch{
          .clearDescription = true, .clearLocation = true, .clearEndsAt = true, .calendarId = kAlpha}));
  EXPECT_EQ(saved.title, u"Team evening"_s);
  EXPECT_EQ(saved.description, std::nullopt);
  EXPECT_EQ(saved.location, std::nullopt);
  EXPECT_EQ(saved.endsAt, std::nullopt);
  EXPECT_TRUE(saved.reminderOffsets.isEmpty());
  EXPECT_EQ(saved.calendarId, kAlpha);
  EXPECT_EQ(runTask(repo.getEvent(made.id)), saved);

  CalendarRepository member(signIn(TestBackend::demoSecondPhone()));
  const CalendarEventDetail own = runTask(member.createEvent(7, request));
  EXPECT_EQ(refusalOf(member.updateEvent(own.id, {}, CalendarEventPatch{.calendarId = kYouth})),
            CalendarErrorReason::forbidden)
      << "a calendar the member sees but may not add to";
}

TEST_F(CalendarBackendTest, RefusalsCarryTheReasonsTheClientMaps) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  CalendarRepository member(signIn(TestBackend::demoSecondPhone()));
  api::CreateCalendarEventRequest plain;
  plain.title = u"Party"_s;
  plain.startsAt = DateTime::utc(2030, 7, 1, 17);
  api::CreateCalendarEventRequest badRepeat = plain;
  badRepeat.recurrence = api::CalendarEventRecurrence{.preset = u"MONTHLY_WEEKDAY"_s, .monthWeek = 5};
  api::CreateCalendarEventRequest untitled = plain;
  untitled.title = u"  "_s;
  struct Case {
    const char* what;
    std::function<std::optional<CalendarErrorReason>()> call;
    CalendarErrorReason reason;
  };
  const Case cases[] = {
      {"an event in a read-only calendar", [&] { return refusalOf(member.createEvent(kYouth, plain)); },
       CalendarErrorReason::forbidden},
      {"a calendar one does not see", [&] { return refusalOf(repo.createEvent(7, plain)); },
       CalendarErrorReason::notFound},
      {"a repeat on a fifth week", [&] { return refusalOf(repo.createEvent(kPersonal, badRepeat)); },
       CalendarErrorReason::recurrenceInvalid},
      {"an event without a title", [&] { return refusalOf(repo.createEvent(kPersonal, untitled)); },
       CalendarErrorReason::validation},
      {"a window of 401 days",
       [&] {
         return refusalOf(repo.getMergedEvents(DateTime::utc(2030, 1, 1), true, DateTime::utc(2031, 2, 6)));
       },
       CalendarErrorReason::windowTooLarge},
      {"revoking a feed link that is not there", [&] { return refusalOf(repo.revokeFeedSubscription(999)); },
       CalendarErrorReason::notFound},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.reason) << c.what;
}

TEST_F(CalendarBackendTest, TheAllCalendarsFeedLeavesOutTheCalendarsTheMemberHides) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  const CalendarFeedSubscription all =
      runTask(repo.createFeedSubscription(CalendarFeedScope::ALL, std::nullopt, std::nullopt));
  const CalendarFeedSubscription alphaOnly =
      runTask(repo.createFeedSubscription(CalendarFeedScope::CALENDAR, kAlpha, std::nullopt));
  auto feedText = [this](qint64 id) {
    return QString::fromUtf8(backend_.calendars().feedCalendarText(backend_.calendars().feeds.at(id)));
  };
  ASSERT_TRUE(feedText(all.id).contains(u"SUMMARY:Alpha course"_s));
  runTask(repo.updateSettings(kAlpha, api::UpdateCalendarSettingsRequest{.enabled = false}));
  EXPECT_FALSE(feedText(all.id).contains(u"SUMMARY:Alpha course"_s));
  EXPECT_TRUE(feedText(all.id).contains(u"SUMMARY:Sunday service"_s)) << "the calendars still shown stay";
  EXPECT_TRUE(feedText(alphaOnly.id).contains(u"SUMMARY:Alpha course"_s))
      << "a feed of the one calendar ignores the filter";
}

TEST_F(CalendarBackendTest, FeedLinksAreMadeListedAndRevokedUpToTheLimit) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  const CalendarFeedSubscription all =
      runTask(repo.createFeedSubscription(CalendarFeedScope::ALL, std::nullopt, u"Phone"_s));
  ASSERT_TRUE(all.feedUrl && all.webcalUrl);
  EXPECT_TRUE(all.webcalUrl->startsWith(u"webcal://"_s));
  EXPECT_TRUE(all.createdAt.isUtc());
  const CalendarFeedSubscription one =
      runTask(repo.createFeedSubscription(CalendarFeedScope::CALENDAR, kAlpha, std::nullopt));
  EXPECT_EQ(one.calendarName, u"Alpha course"_s);
  EXPECT_EQ(runTask(repo.listFeedSubscriptions()).size(), 2);
  runTask(repo.revokeFeedSubscription(all.id));
  const QList<CalendarFeedSubscription> left = runTask(repo.listFeedSubscriptions());
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].id, one.id);
  for (int i = 1; i < CalendarStore::maxFeedsPerUser; ++i)
    runTask(repo.createFeedSubscription(CalendarFeedScope::ALL, std::nullopt, std::nullopt));
  EXPECT_EQ(refusalOf(repo.createFeedSubscription(CalendarFeedScope::ALL, std::nullopt, std::nullopt)),
            CalendarErrorReason::feedLimitReached);
}

TEST_F(CalendarBackendTest, TheSeededMonthHasTheCampOnFourDaysAndTheMovedServiceOnce) {
  CalendarRepository repo(signIn(TestBackend::demoPhone()));
  const DateTime now = clock_.now();
  const QList<CalendarOccurrence> around =
      merged(repo, now - std::chrono::hours(24 * 14), now + std::chrono::hours(24 * 21));
  int camps = 0;
  int guestServices = 0;
  for (const CalendarOccurrence& o : around) {
    if (o.title == u"Youth camp"_s) {
      ++camps;
      EXPECT_EQ(o.dayKeys().size(), 4);
    }
    if (o.eventId == 2) {
      ++guestServices;
      EXPECT_TRUE(o.isOverride);
      EXPECT_EQ(o.masterEventId, 1);
      ASSERT_TRUE(o.recurrenceId);
      EXPECT_EQ(o.start - *o.recurrenceId, std::chrono::hours(1)) << "moved from 10:00 to 11:00";
    }
    if (o.eventId == 1) {
      for (const CalendarOccurrence& moved : around) {
        if (moved.eventId == 2) {
          EXPECT_NE(o.recurrenceId, moved.recurrenceId) << "the slot is filled once";
        }
      }
    }
  }
  EXPECT_EQ(camps, 1);
  EXPECT_EQ(guestServices, 1);
  const CalendarEventDetail camp = runTask(repo.getEvent(7));
  ASSERT_TRUE(camp.registration);
  EXPECT_EQ(camp.registration->state, u"OPEN"_s);
  EXPECT_EQ(camp.capacity, 40);
}

}  // namespace
}  // namespace calendar_backend_test
}  // namespace halvoren::testing
