#include "app/features/events/presentation/widgets/event_dates_format.h"

#include "app/features/events/presentation/widgets/event_row.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

class EventDatesFormatTest : public ::testing::Test {
 protected:
  foundation::ScopedTimeZone zone_{"Europe/Moscow"};
};

// First and last days as the server stores them (UTC midnight of the day), the start in local time.
Event event(const char* startsOn, const char* endsOn, const char* startsAtLocal = "2026-06-05T00:00:00") {
  Event e;
  e.id = 3;
  e.title = u"Retreat"_s;
  e.startsOn = DateTime::parse(QString::fromLatin1(startsOn) + u"T00:00:00Z"_s);
  e.endsOn = DateTime::parse(QString::fromLatin1(endsOn) + u"T00:00:00Z"_s);
  e.startsAt = DateTime::parse(QString::fromLatin1(startsAtLocal));
  e.endsAt = e.startsAt;
  return e;
}

TEST_F(EventDatesFormatTest, OneDayARangeInAMonthAndARangeAcrossMonthsOrYears) {
  struct Case {
    const char* startsOn;
    const char* endsOn;
    const char* locale;
    const char* expected;
  } cases[] = {
      {"2026-06-05", "2026-06-05", "en", "June 5, 2026"},
      {"2026-06-05", "2026-06-07", "en", "June 5\u2009\u2013\u20097, 2026"},
      {"2027-01-10", "2027-01-11", "en", "January 10\u2009\u2013\u200911, 2027"},
      {"2026-05-30", "2026-06-02", "en", "May 30\u2009\u2013\u2009June 2, 2026"},
      {"2026-12-30", "2027-01-02", "en", "December 30, 2026\u2009\u2013\u2009January 2, 2027"},
      {"2026-06-05", "2026-06-05", "ru", "5 \u0438\u044e\u043d\u044f 2026\u202f\u0433."},
      {"2026-06-05", "2026-06-07", "ru", "5\u20137 \u0438\u044e\u043d\u044f 2026\u202f\u0433."},
      {"2026-05-30", "2026-06-02", "ru",
       "30 \u043c\u0430\u044f \u2013 2 \u0438\u044e\u043d\u044f 2026\u202f\u0433."},
      {"2026-12-30", "2027-01-02", "ru",
       "30 \u0434\u0435\u043a\u0430\u0431\u0440\u044f 2026\u202f\u0433. \u2013 "
       "2 \u044f\u043d\u0432\u0430\u0440\u044f 2027\u202f\u0433."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatEventDates(event(c.startsOn, c.endsOn), QString::fromLatin1(c.locale)),
              QString::fromUtf8(c.expected))
        << c.startsOn << " " << c.endsOn << " " << c.locale;
}

TEST_F(EventDatesFormatTest, TheStartTimeFollowsUnlessTheEventStartsAtMidnight) {
  const AppLocalizations& en = lookupAppLocalizations(u"en"_s);
  const AppLocalizations& ru = lookupAppLocalizations(u"ru"_s);
  EXPECT_EQ(formatEventDatesWithStartTime(event("2026-06-05", "2026-06-05"), en), u"June 5, 2026"_s);
  const Event morning = event("2026-06-05", "2026-06-05", "2026-06-05T09:30:00");
  EXPECT_EQ(formatEventDatesWithStartTime(morning, en), u"June 5, 2026, starts at 09:30"_s);
  EXPECT_EQ(
      formatEventDatesWithStartTime(morning, ru),
      QString::fromUtf8("5 \u0438\u044e\u043d\u044f 2026\u202f\u0433., \u043d\u0430\u0447\u0430\u043b\u043e "
                        "\u0432 09:30"));
}

TEST_F(EventDatesFormatTest, TheRowAddsTheVenueOnlyWhenThereIsOne) {
  Event e = event("2026-06-05", "2026-06-05");
  EXPECT_EQ(eventRowDetails(e, u"en"_s), u"June 5, 2026"_s);
  e.venue = QString();
  EXPECT_EQ(eventRowDetails(e, u"en"_s), u"June 5, 2026"_s);
  e.venue = u"Main hall"_s;
  EXPECT_EQ(eventRowDetails(e, u"en"_s), u"June 5, 2026 \u00b7 Main hall"_s);
}

}  // namespace
}  // namespace halvoren
