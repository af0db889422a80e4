// An agenda tile's time column on each day its occurrence covers, as it is painted and as a reader hears
// it: a three-day camp on its first, middle and last day, a night shift on both of its days, an all-day
// event, an ordinary one, one without an end and one that ends at a midnight; in English and Russian.
#include "app/features/calendar/presentation/module/agenda_event_tile.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/calendar/presentation/module/agenda_tile_testing.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/calendar_module_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/testing/painted_texts.h"

#include <QtGui/QFontMetricsF>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

struct TileDayCase {
  const char* name;
  DateTime start;
  std::optional<DateTime> end;
  bool allDay;
  QDate day;
  QString shown;  // the time column's lines, joined by a space
  QString heard;
  QString russian;
};

// Saturday 2 January 2027 and the days after it.
const QDate kSaturday(2027, 1, 2);
const QDate kSunday(2027, 1, 3);
const QDate kMonday(2027, 1, 4);

CalendarOccurrence occurrenceOf(const TileDayCase& c) {
  CalendarOccurrence o;
  o.occurrenceId = u"o1"_s;
  o.calendarId = 1;
  o.eventId = 7;
  o.title = u"Youth camp"_s;
  o.start = c.start;
  o.end = c.end;
  o.allDay = c.allDay;
  return o;
}

TEST(AgendaEventTileTest, TheTimeColumnTellsWhatHoldsOnTheTilesDay) {
  const DateTime campStart = DateTime::local(2027, 1, 2, 14, 0);
  const DateTime campEnd = DateTime::local(2027, 1, 4, 12, 0);
  const DateTime shiftStart = DateTime::local(2027, 1, 2, 22, 0);
  const DateTime shiftEnd = DateTime::local(2027, 1, 3, 1, 0);
  const QList<TileDayCase> cases{
      {"camp, first day", campStart, campEnd, false, kSaturday, u"14:00 12:00 +2"_s,
       u"14:00 – 12:00 +2, Youth camp, Grace Church"_s, u"14:00 12:00 +2"_s},
      {"camp, middle day", campStart, campEnd, false, kSunday, u"All day"_s,
       u"All day, Youth camp, Grace Church"_s, u"Весь день"_s},
      {"camp, last day", campStart, campEnd, false, kMonday, u"Until 12:00"_s,
       u"Until 12:00, Youth camp, Grace Church"_s, u"До 12:00"_s},
      {"night shift, first day", shiftStart, shiftEnd, false, kSaturday, u"22:00 01:00 +1"_s,
       u"22:00 – 01:00 +1, Youth camp, Grace Church"_s, u"22:00 01:00 +1"_s},
      {"night shift, second day", shiftStart, shiftEnd, false, kSunday, u"Until 01:00"_s,
       u"Until 01:00, Youth camp, Grace Church"_s, u"До 01:00"_s},
      {"ends at Monday's midnight, Sunday", campStart, DateTime::local(2027, 1, 4), false, kSunday,
       u"All day"_s, u"All day, Youth camp, Grace Church"_s, u"Весь день"_s},
      {"all day, second day", DateTime::local(2027, 1, 2), DateTime::local(2027, 1, 4), true, kSunday,
       u"All day"_s, u"All day, Youth camp, Grace Church"_s, u"Весь день"_s},
      {"ordinary", DateTime::local(2027, 1, 3, 10, 0), DateTime::local(2027, 1, 3, 11, 30), false, kSunday,
       u"10:00 11:30"_s, u"10:00 – 11:30, Youth camp, Grace Church"_s, u"10:00 11:30"_s},
      {"without an end", DateTime::local(2027, 1, 3, 9, 0), std::nullopt, false, kSunday, u"09:00"_s,
       u"09:00, Youth camp, Grace Church"_s, u"09:00"_s},
  };
  ASSERT_TRUE(loadAppFonts());
  setApplicationTheme(HalvorenTheme::light());
  const CalendarModuleStrings russian(lookupAppLocalizations(u"ru"_s));
  for (const TileDayCase& c : cases) {
    SCOPED_TRACE(c.name);
    AgendaEventTile tile(occurrenceOf(c), c.day, u"en"_s, QColor(Qt::blue), u"Grace Church"_s);
    tile.resize(360, tile.sizeHint().height());
    {
      foundation::testing::PaintedTexts painted(tile.size());
      tile.render(&painted);
      EXPECT_EQ(halvoren::testing::agendaTimeColumn(painted, u"Youth camp"_s), c.shown)
          << "painted: " << painted.joined().toStdString();
      for (const auto& run : halvoren::testing::agendaTimeColumnRuns(painted, u"Youth camp"_s)) {
        EXPECT_LE(QFontMetricsF(run.font).horizontalAdvance(run.text.trimmed()), AgendaEventTile::kTimeWidth)
            << "\"" << run.text.toStdString() << "\" is cut off by the time column";
      }
    }
    EXPECT_EQ(tile.accessibleText(), c.heard);

    const AgendaTileFace face =
        agendaTileFace(occurrenceOf(c), c.day, u"ru"_s, russian, QColor(Qt::blue), u"Grace Church"_s);
    EXPECT_EQ(QStringList({face.start, face.end}).join(u' ').trimmed(), c.russian);
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
