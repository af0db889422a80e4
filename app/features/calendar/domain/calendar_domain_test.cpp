// The calendar records read from their replies (local times, settings defaults, reminder order), the days an
// occurrence covers and the windows the views ask for, across daylight-saving changes; colours; who may add
// events; the failure's and the scope's texts.
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_colors.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/features/calendar/domain/calendar_feed_subscription.h"
#include "app/features/calendar/domain/calendar_occurrence.h"
#include "app/features/calendar/domain/calendar_permissions.h"
#include "app/features/calendar/domain/calendar_windows.h"
#include "app/features/calendar/domain/event_delete_scope.h"

#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/model/calendar_feeds_models.h"
#include "halvoren_api/model/calendars_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;
using foundation::ScopedTimeZone;
using namespace Qt::StringLiterals;

Json calendarJson() {
  return {{"id", 3},
          {"owner", {{"type", "GROUP"}, {"id", 8}}},
          {"name", "Alpha course"},
          {"color", "#34C759"},
          {"eventCreatePolicy", {{"mode", "MEMBERS"}}},
          {"isArchived", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"updatedAt", "2025-01-01T10:00:00Z"}};
}

Json eventJson() {
  return {{"id", 40},
          {"calendarId", 3},
          {"title", "Alpha"},
          {"startsAt", "2025-06-01T17:00:00Z"},
          {"endsAt", "2025-06-01T19:00:00Z"},
          {"allDay", false},
          {"isArchived", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"updatedAt", "2025-01-01T10:00:00Z"}};
}

CalendarOccurrence occurrence(DateTime start, std::optional<DateTime> end) {
  CalendarOccurrence o;
  o.occurrenceId = u"o"_s;
  o.start = start;
  o.end = end;
  return o;
}

TEST(CalendarOccurrenceDaysTest, CoverEveryLocalDayOnceAcrossMidnightsAndClockChanges) {
  // Berlin: summer time starts on 30 March 2025 (a 23-hour day) and ends on 26 October 2025 (25 hours).
  ScopedTimeZone berlin("Europe/Berlin");
  struct Case {
    const char* name;
    DateTime start;
    std::optional<DateTime> end;
    QList<QDate> days;
  };
  const Case cases[] = {
      {"22:00 to 02:00 the next day",
       DateTime::local(2025, 6, 10, 22),
       DateTime::local(2025, 6, 11, 2),
       {QDate(2025, 6, 10), QDate(2025, 6, 11)}},
      {"ends exactly at midnight",
       DateTime::local(2025, 6, 10, 10),
       DateTime::local(2025, 6, 11, 0),
       {QDate(2025, 6, 10)}},
      {"ends before it starts",
       DateTime::local(2025, 6, 10, 10),
       DateTime::local(2025, 6, 9, 10),
       {QDate(2025, 6, 10)}},
      {"no end", DateTime::local(2025, 6, 10, 10), std::nullopt, {QDate(2025, 6, 10)}},
      {"starts and ends at the same midnight",
       DateTime::local(2025, 6, 10),
       DateTime::local(2025, 6, 10),
       {QDate(2025, 6, 10)}},
      {"over the short day of spring",
       DateTime::local(2025, 3, 29, 12),
       DateTime::local(2025, 4, 1, 12),
       {QDate(2025, 3, 29), QDate(2025, 3, 30), QDate(2025, 3, 31), QDate(2025, 4, 1)}},
      {"over the long day of autumn",
       DateTime::local(2025, 10, 25, 12),
       DateTime::local(2025, 10, 28, 0),
       {QDate(2025, 10, 25), QDate(2025, 10, 26), QDate(2025, 10, 27)}},
      {"given in UTC",
       DateTime::utc(2025, 6, 10, 21),
       DateTime::utc(2025, 6, 10, 23),
       {QDate(2025, 6, 10), QDate(2025, 6, 11)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(occurrence(c.start, c.end).dayKeys(), c.days);
  }
}

TEST(CalendarOccurrenceDaysTest, AnOccurrenceOfAHundredDaysListsItsFirstSixty) {
  ScopedTimeZone berlin("Europe/Berlin");
  const QList<QDate> days = occurrence(DateTime::local(2025, 3, 1, 9),
                                       DateTime::local(2025, 3, 1, 9) + std::chrono::hours(24 * 100))
                                .dayKeys();
  ASSERT_EQ(days.size(), CalendarOccurrence::kMaxDayKeys);
  EXPECT_EQ(days.first(), QDate(2025, 3, 1));
  EXPECT_EQ(days.last(), QDate(2025, 4, 29));
}

TEST(CalendarWindowsTest, MonthWindowsRunSixWholeWeeksFromTheMondayOnOrBeforeTheFirst) {
  ScopedTimeZone berlin("Europe/Berlin");
  struct Case {
    const char* name;
    DateTime inside;
    DateTime start;
    DateTime end;
  };
  const Case cases[] = {
      {"the first is a Monday", DateTime::local(2025, 9, 17, 15), DateTime::local(2025, 9, 1),
       DateTime::local(2025, 10, 12, 23, 59, 59)},
      {"the first is a Sunday", DateTime::local(2025, 6, 1), DateTime::local(2025, 5, 26),
       DateTime::local(2025, 7, 6, 23, 59, 59)},
      {"spring's short day inside", DateTime::local(2025, 3, 31, 23), DateTime::local(2025, 2, 24),
       DateTime::local(2025, 4, 6, 23, 59, 59)},
      {"autumn's long day inside", DateTime::local(2025, 10, 2), DateTime::local(2025, 9, 29),
       DateTime::local(2025, 11, 9, 23, 59, 59)},
      {"asked with a UTC instant", DateTime::utc(2025, 8, 31, 23), DateTime::local(2025, 9, 1),
       DateTime::local(2025, 10, 12, 23, 59, 59)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CalendarWindow window = monthOccurrencesWindow(c.inside);
    EXPECT_EQ(window.start, c.start);
    EXPECT_EQ(window.end, c.end);
  }
}

TEST(CalendarWindowsTest, ThePreviewCoversTheThirtyDaysAfterTheDayAndUpcomingWindowsNinety) {
  ScopedTimeZone berlin("Europe/Berlin");
  const CalendarWindow preview = upcomingPreviewWindow(DateTime::local(2025, 10, 1));
  EXPECT_EQ(preview.start, DateTime::local(2025, 10, 2));
  EXPECT_EQ(preview.end, DateTime::local(2025, 10, 31, 23, 59, 59));
  const CalendarWindow second = upcomingWindow(QDate(2025, 1, 1), 90);
  EXPECT_EQ(second.start, DateTime::local(2025, 4, 1));
  EXPECT_EQ(second.end, DateTime::local(2025, 6, 29, 23, 59, 59));
}

TEST(CalendarColorsTest, HexTextsParseOnlyInTheirTwoFormsAndFallBackByIdOtherwise) {
  struct Case {
    std::optional<QString> text;
    std::optional<QRgb> rgba;
  };
  const Case cases[] = {
      {u"#FF9500"_s, 0xFFFF9500},   {u"  #ff9500 "_s, 0xFFFF9500}, {u"#80FF9500"_s, 0x80FF9500},
      {u"FF9500"_s, std::nullopt},  {u"#F95"_s, std::nullopt},     {u"#FF95001"_s, std::nullopt},
      {u"#GG9500"_s, std::nullopt}, {u""_s, std::nullopt},         {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or(u"(none)"_s).toStdString());
    const std::optional<QColor> parsed = parseCalendarHexColor(c.text);
    ASSERT_EQ(parsed.has_value(), c.rgba.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->rgba(), *c.rgba);
    }
  }
  EXPECT_EQ(parseCalendarHexColor(u"#80FF9500"_s)->alpha(), 128);
  EXPECT_EQ(fallbackCalendarColor(-3), fallbackCalendarColor(11));
  EXPECT_EQ(fallbackCalendarColor(11).rgba(), 0xFFAF52DE);
  EXPECT_EQ(resolveCalendarColor(u"#34C759"_s, 4, u"#5856D6"_s).rgba(), 0xFF5856D6);
  EXPECT_EQ(resolveCalendarColor(u"#34C759"_s, 4, u"pink"_s).rgba(), 0xFF34C759);
  EXPECT_EQ(resolveCalendarColor(u"nope"_s, 4, std::nullopt).rgba(), 0xFFFF2D55);
}

TEST(CalendarRecordTest, ACalendarWithoutSettingsIsShownWithNotificationsAndTakesNoEventsByItsFlag) {
  const Calendar plain = Calendar::fromResponse(api::CalendarResponse::fromJson(calendarJson()));
  EXPECT_TRUE(plain.enabled);
  EXPECT_TRUE(plain.notificationsEnabled);
  EXPECT_EQ(plain.colorOverride, std::nullopt);
  EXPECT_FALSE(plain.canCreateEvents);
  EXPECT_EQ(plain.ownerType, u"GROUP"_s);
  EXPECT_EQ(plain.ownerId, 8);
  EXPECT_EQ(plain.policyMode, u"MEMBERS"_s);
  EXPECT_EQ(plain.color().rgba(), 0xFF34C759);
  EXPECT_EQ(
      plain.toString(),
      u"Calendar(id: 3, ownerType: GROUP, ownerId: 8, name: Alpha course, baseColor: #34C759, policyMode: "
      u"MEMBERS, enabled: true, colorOverride: null, notificationsEnabled: true, canCreateEvents: false, "
      u"isArchived: false)"_s);

  Json withSettings = calendarJson();
  withSettings["settings"] = {
      {"calendarId", 3}, {"enabled", false}, {"colorOverride", "#5856D6"}, {"notificationsEnabled", false}};
  withSettings["canCreateEvents"] = true;
  const Calendar own = Calendar::fromResponse(api::CalendarResponse::fromJson(withSettings));
  EXPECT_FALSE(own.enabled);
  EXPECT_FALSE(own.notificationsEnabled);
  EXPECT_EQ(own.color().rgba(), 0xFF5856D6);
  EXPECT_TRUE(own.canCreateEvents);
  EXPECT_NE(own, plain);
  EXPECT_NE(qHash(own), qHash(plain));
}

TEST(CalendarRecordTest, ReminderOffsetsComeAscendingElseFromTheSingleOffsetElseEmpty) {
  struct Case {
    const char* name;
    Json offsets;
    Json single;
    QList<int> expected;
  };
  const Case cases[] = {
      {"a set out of order", Json::array({30, 10}), nullptr, {10, 30}},
      {"an empty set and one offset", Json::array(), 15, {15}},
      {"the set wins", Json::array({60}), 15, {60}},
      {"neither", nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json reply = eventJson();
    if (!c.offsets.is_null()) reply["reminderOffsetsMinutes"] = c.offsets;
    if (!c.single.is_null()) reply["reminderOffsetMinutes"] = c.single;
    EXPECT_EQ(CalendarEventDetail::fromResponse(api::CalendarEventResponse::fromJson(reply)).reminderOffsets,
              c.expected);
  }
}

TEST(CalendarRecordTest, EventAndOccurrenceTimesBecomeLocalWhileFeedTimesStayAsReceived) {
  Json reply = eventJson();
  reply["recurrence"] = {{"preset", "WEEKLY"}, {"byWeekday", {"MONDAY"}}, {"until", "2025-09-01T21:59:59Z"}};
  reply["registration"] = {{"forms",
                            {{{"id", 5},
                              {"title", "Sign-up"},
                              {"audience", "ALL"},
                              {"status", "OPEN"},
                              {"mySubmission", {{"id", 9}, {"submittedAt", "2025-05-01T08:00:00Z"}}}}}},
                           {"registeredCount", 12},
                           {"state", "OPEN"}};
  const CalendarEventDetail event =
      CalendarEventDetail::fromResponse(api::CalendarEventResponse::fromJson(reply));
  EXPECT_FALSE(event.startsAt.isUtc());
  EXPECT_EQ(event.startsAt, DateTime::utc(2025, 6, 1, 17).toLocal());
  EXPECT_FALSE(event.endsAt->isUtc());
  EXPECT_FALSE(event.recurrence->until->isUtc());
  EXPECT_EQ(event.recurrence->byWeekday, QList<QString>{u"MONDAY"_s});
  ASSERT_TRUE(event.registration);
  EXPECT_EQ(event.registration->forms.size(), 1);
  EXPECT_EQ(event.registration->forms[0].mySubmission->id, 9);
  EXPECT_EQ(event, CalendarEventDetail::fromResponse(api::CalendarEventResponse::fromJson(reply)))
      << "two replies with a submission are equal by value";
  EXPECT_TRUE(event.toString().startsWith(u"CalendarEventDetail(id: 40, calendarId: 3, title: Alpha, "_s));

  const CalendarOccurrence occurrence = CalendarOccurrence::fromResponse(
      api::CalendarOccurrence::fromJson({{"occurrenceId", "40_1"},
                                         {"calendarId", 3},
                                         {"eventId", 40},
                                         {"title", "Alpha"},
                                         {"occurrenceStart", "2025-06-01T17:00:00Z"},
                                         {"recurrenceId", "2025-06-01T17:00:00Z"},
                                         {"allDay", false},
                                         {"isOverride", false}}));
  EXPECT_FALSE(occurrence.start.isUtc());
  EXPECT_FALSE(occurrence.recurrenceId->isUtc());
  EXPECT_EQ(*occurrence.recurrenceId, DateTime::utc(2025, 6, 1, 17).toLocal());

  const CalendarFeedSubscription feed =
      CalendarFeedSubscription::fromResponse(api::CalendarFeedSubscription::fromJson(
          {{"id", 1}, {"scope", "ALL"}, {"createdAt", "2025-06-01T17:00:00Z"}}));
  EXPECT_TRUE(feed.createdAt.isUtc());
  EXPECT_EQ(feed.scope, CalendarFeedScope::ALL);
}

TEST(CalendarPermissionsTest, ACalendarTakesEventsByItsFlagOrByEitherCalendarPermission) {
  struct Case {
    bool flag;
    QSet<QString> codes;
    bool writable;
  };
  const Case cases[] = {
      {true, {}, true},
      {false, {}, false},
      {false, {u"calendar:calendar:manage"_s}, true},
      {false, {u"calendar:event:create"_s}, true},
      {false, {u"calendar:event:edit"_s, u"groups:group:manage"_s}, false},
  };
  for (const Case& c : cases) {
    Calendar calendar;
    calendar.canCreateEvents = c.flag;
    EXPECT_EQ(canCreateEventIn(calendar, c.codes), c.writable) << c.flag << " " << c.codes.size();
  }
}

TEST(CalendarExceptionTest, TextFormsNameTheReasonAndTheScopesTravelInCapitals) {
  EXPECT_EQ(CalendarException(CalendarErrorReason::feedLimitReached, u"Too many"_s).toString(),
            u"CalendarException(CalendarErrorReason.feedLimitReached): Too many"_s);
  EXPECT_EQ(CalendarException(CalendarErrorReason::unknown).toString(),
            u"CalendarException(CalendarErrorReason.unknown): "_s);
  EXPECT_EQ(toWire(EventDeleteScope::occurrence), u"OCCURRENCE"_s);
  EXPECT_EQ(toWire(EventDeleteScope::thisAndFuture), u"THIS_AND_FUTURE"_s);
  EXPECT_EQ(toWire(EventDeleteScope::series), u"SERIES"_s);
  EXPECT_EQ(toString(EventDeleteScope::thisAndFuture), u"EventDeleteScope.thisAndFuture"_s);
}

}  // namespace
}  // namespace halvoren
