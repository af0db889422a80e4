#include "app/features/groups/presentation/attendance/attendance_labels.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

GroupsAttendanceStrings labelTextsIn(const char* language) {
  return GroupsAttendanceStrings(lookupAppLocalizations(QString::fromLatin1(language)));
}

TEST(AttendanceLabelsTest, ARateBecomesAWholePercentRoundedHalfAwayFromZeroAndClamped) {
  struct Case {
    std::optional<double> rate;
    std::optional<int> percent;
  };
  const Case cases[] = {
      {0.995, 100},
      {0.994, 99},
      {0.875, 88},
      {0.125, 13},
      {0.004, 0},
      {1.2, 100},
      {-0.3, 0},
      {0.0, 0},
      {1.0, 100},
      {std::nullopt, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {-std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attendanceRatePercent(c.rate), c.percent) << (c.rate ? *c.rate : -1.0);
  }
}

TEST(AttendanceLabelsTest, APercentIsWrittenWithTheLanguagesSignAndADashForNone) {
  const QLocale en(u"en"_s);
  const QLocale ru(u"ru"_s);
  EXPECT_EQ(attendancePercentText(99, en), u"99%"_s);
  EXPECT_EQ(attendancePercentText(99, ru), u"99 %"_s);
  EXPECT_EQ(attendancePercentText(0, ru), u"0 %"_s);
  EXPECT_EQ(attendancePercentText(std::nullopt, en), u"—"_s);
  EXPECT_EQ(attendancePercentText(std::nullopt, ru), u"—"_s);
}

TEST(AttendanceLabelsTest, MarkLabelsAreTheStatusLabelsOrTheirOwnInBothLanguages) {
  struct Case {
    AttendanceMarkState state;
    QString en;
    QString ru;
  };
  const Case cases[] = {
      {AttendanceMarkState::present, u"Present"_s, u"Был"_s},
      {AttendanceMarkState::late, u"Late"_s, u"Опоздал"_s},
      {AttendanceMarkState::excused, u"Told us"_s, u"Предупредил"_s},
      {AttendanceMarkState::absent, u"Absent"_s, u"Не был"_s},
      {AttendanceMarkState::notInGroup, u"Not in the group"_s, u"Не был в группе"_s},
      {AttendanceMarkState::notHeld, u"Meeting didn't happen"_s, u"Встреча не состоялась"_s},
      {AttendanceMarkState::notMarked, u"No mark"_s, u"Нет отметки"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attendanceMarkLabel(labelTextsIn("en"), c.state), c.en) << toString(c.state).toStdString();
    EXPECT_EQ(attendanceMarkLabel(labelTextsIn("ru"), c.state), c.ru) << toString(c.state).toStdString();
  }
}

TEST(AttendanceLabelsTest, MeetingDaysAreWrittenAsWeekdayAndDayMonthInTheLanguagesForm) {
  const QDate tuesday(2025, 6, 10);
  const QDate march(2025, 3, 5);
  EXPECT_EQ(attendanceWeekday(tuesday, QLocale(u"en"_s)), u"Tuesday"_s);
  EXPECT_EQ(attendanceWeekday(tuesday, QLocale(u"ru"_s)), u"Вторник"_s);
  EXPECT_EQ(attendanceDayMonth(tuesday, QLocale(u"en"_s)), u"10 June"_s);
  EXPECT_EQ(attendanceDayMonth(tuesday, QLocale(u"ru"_s)), u"10 июня"_s);
  EXPECT_EQ(attendanceDayMonth(march, QLocale(u"ru"_s)), u"5 марта"_s);
  EXPECT_EQ(attendanceWeekday(QDate(), QLocale(u"en"_s)), QString());
}

TEST(AttendanceLabelsTest, AnInstantIsWrittenAsItsLocalDay) {
  // Late in the evening of 9 June in local time is still 9 June, whatever the day is in UTC.
  const QDateTime evening(QDate(2025, 6, 9), QTime(23, 30), Qt::LocalTime);
  EXPECT_EQ(attendanceInstantDayMonth(evening, QLocale(u"en"_s)), u"9 June"_s);
  EXPECT_EQ(attendanceInstantDayMonth(evening.toUTC(), QLocale(u"en"_s)), u"9 June"_s);
  EXPECT_EQ(attendanceInstantDayMonth(foundation::DateTime::fromQDateTime(evening.toUTC()), QLocale(u"ru"_s)),
            u"9 июня"_s);
}

TEST(AttendanceLabelsTest, OnlyPresentLateAndExcusedAndAbsentHaveAFill) {
  QWidget widget;
  setTheme(&widget, HalvorenTheme::light());
  EXPECT_EQ(attendanceMarkFill(&widget, AttendanceMarkState::present), colors(&widget).success);
  EXPECT_EQ(attendanceMarkFill(&widget, AttendanceMarkState::late), colors(&widget).warning);
  EXPECT_EQ(attendanceMarkFill(&widget, AttendanceMarkState::excused), colors(&widget).info);
  EXPECT_EQ(attendanceMarkFill(&widget, AttendanceMarkState::absent), kitColors(&widget).gray);
  for (AttendanceMarkState none :
       {AttendanceMarkState::notMarked, AttendanceMarkState::notInGroup, AttendanceMarkState::notHeld}) {
    EXPECT_FALSE(attendanceMarkFill(&widget, none).has_value()) << toString(none).toStdString();
  }
}

}  // namespace
}  // namespace halvoren
