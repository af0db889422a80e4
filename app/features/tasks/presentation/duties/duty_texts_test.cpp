// The texts written from duty data: schedule summaries in both languages, weekday names and their clamp,
// run moments, and names of people who are not among the members.
#include "app/features/tasks/presentation/duties/duty_texts.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

DutyRecurrence recurrence(QString preset, QString at) {
  return DutyRecurrence{.preset = std::move(preset), .atTime = std::move(at)};
}

TEST(DutyTextsTest, SummariesFollowThePresetInBothLanguages) {
  DutyRecurrence weekly = recurrence(u"WEEKLY"_s, u"09:00"_s);
  weekly.byWeekday = {7, 1, 3};
  DutyRecurrence monthly = recurrence(u"MONTHLY_DAY"_s, u"18:30"_s);
  monthly.byMonthDay = 31;
  DutyRecurrence everyThree = recurrence(u"EVERY_N_DAYS"_s, u"7:5"_s);
  everyThree.interval = 3;
  struct Case {
    DutyRecurrence recurrence;
    QString en;
    QString ru;
  };
  const std::vector<Case> cases = {
      {recurrence(u"DAILY"_s, u"08:00"_s), u"Every day, 08:00"_s, u"Каждый день, 08:00"_s},
      // The stored time is shown as it is, one digit or not.
      {everyThree, u"Every 3 days, 7:5"_s, u"Каждые 3 дн., 7:5"_s},
      {recurrence(u"EVERY_N_DAYS"_s, u"10:00"_s), u"Every 1 days, 10:00"_s, u"Каждые 1 дн., 10:00"_s},
      {weekly, u"Weekly: Mon, Wed, Sun, 09:00"_s, u"Каждую неделю: пн, ср, вс, 09:00"_s},
      {recurrence(u"WEEKLY"_s, u"09:00"_s), u"Weekly: —, 09:00"_s, u"Каждую неделю: —, 09:00"_s},
      {monthly, u"Monthly on day 31, 18:30"_s, u"Каждый месяц, 31-е число, 18:30"_s},
      {recurrence(u"MONTHLY_DAY"_s, u"18:30"_s), u"Monthly on day 1, 18:30"_s,
       u"Каждый месяц, 1-е число, 18:30"_s},
      {recurrence(u"YEARLY"_s, u"12:00"_s), u"12:00"_s, u"12:00"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.en.toStdString());
    EXPECT_EQ(dutyRecurrenceSummary(lookupAppLocalizations(u"en"_s), c.recurrence), c.en);
    EXPECT_EQ(dutyRecurrenceSummary(lookupAppLocalizations(u"ru"_s), c.recurrence), c.ru);
  }
  // The summary sorts a copy: the stored weekdays keep their order.
  EXPECT_EQ(weekly.byWeekday, (QList<qint64>{7, 1, 3}));
}

TEST(DutyTextsTest, WeekdayNumbersOutsideTheWeekAreClamped) {
  const std::vector<std::pair<qint64, QString>> cases = {{-3, u"Mon"_s}, {0, u"Mon"_s}, {1, u"Mon"_s},
                                                         {5, u"Fri"_s},  {7, u"Sun"_s}, {9, u"Sun"_s}};
  for (const auto& [day, name] : cases) {
    EXPECT_EQ(dutyWeekdayShort(u"en"_s, day), name) << day;
  }
  EXPECT_EQ(dutyWeekdayShort(u"ru"_s, 0), u"пн"_s);
  EXPECT_EQ(dutyWeekdayShort(u"ru"_s, 9), u"вс"_s);
}

TEST(DutyTextsTest, RunMomentsAreWrittenInLocalTime) {
  const foundation::DateTime march5 = foundation::DateTime::local(2026, 3, 5, 9, 0);
  EXPECT_EQ(dutyOccurrenceLabel(u"en"_s, march5), u"March 5, 09:00"_s);
  EXPECT_EQ(dutyOccurrenceLabel(u"ru"_s, march5), u"5 марта, 09:00"_s);
  EXPECT_EQ(dutyNextRunLabel(u"en"_s, std::nullopt), u"—"_s);
  // A moment stored in UTC is shown at the local wall clock.
  EXPECT_EQ(dutyNextRunLabel(u"en"_s, march5.toUtc()), u"March 5, 09:00"_s);
  EXPECT_EQ(dutyNextRunLabel(u"ru"_s, foundation::DateTime::local(2026, 12, 31, 23, 5).toUtc()),
            u"31 декабря, 23:05"_s);
}

TEST(DutyTextsTest, PeopleOutsideTheMembersAreNamedByTheirId) {
  const QHash<qint64, PickerPerson> people = {{11, PickerPerson{11, u"Anna Petrova"_s, {}, {}}},
                                              {12, PickerPerson{12, QString(), {}, {}}}};
  EXPECT_EQ(dutyPersonName(lookupAppLocalizations(u"en"_s), people, 11), u"Anna Petrova"_s);
  EXPECT_EQ(dutyPersonName(lookupAppLocalizations(u"en"_s), people, 12), u"Member #12"_s);
  EXPECT_EQ(dutyPersonName(lookupAppLocalizations(u"ru"_s), people, 99), u"Участник #99"_s);
}

}  // namespace
}  // namespace halvoren
