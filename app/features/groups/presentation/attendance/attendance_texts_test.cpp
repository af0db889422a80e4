#include "app/features/groups/presentation/attendance/attendance_texts.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

AttendanceTexts textsIn(const char* language) {
  const AppLocalizations& l10n = lookupAppLocalizations(QString::fromLatin1(language));
  return {GroupsAttendanceStrings(l10n), GroupsStrings(l10n), QLocale(QString::fromLatin1(language))};
}

foundation::DateTime textDay(int y, int m, int d) {
  return foundation::DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(0, 0), Qt::LocalTime));
}

AttendanceSummaryPerson ratedPerson(qint64 id, std::optional<double> rate) {
  AttendanceSummaryPerson p;
  p.userId = id;
  p.firstName = u"P%1"_s.arg(id);
  p.attendanceRate = rate;
  return p;
}

TEST(AttendanceTextsTest, APersonsCaptionCountsEligibleMeetingsOrTellsWhenTheyJoined) {
  struct Case {
    const char* name;
    qint64 eligible, attended, excused;
    std::optional<foundation::DateTime> joined;
    QString en, ru;
  };
  const Case cases[] = {
      {"counted", 5, 3, 0, std::nullopt, u"3 of 5"_s, u"3 из 5"_s},
      {"counted with excused", 5, 3, 1, std::nullopt, u"3 of 5 · excused: 1"_s, u"3 из 5 · предупредил: 1"_s},
      {"joined after every meeting", 0, 0, 0, textDay(2025, 6, 2), u"in the group since 2 June"_s,
       u"в группе с 2 июня"_s},
      {"nothing to count, no join date", 0, 0, 2, std::nullopt, u"no meetings they could attend"_s,
       u"не было встреч, которые можно было посетить"_s},
  };
  for (const Case& c : cases) {
    AttendanceSummaryPerson p;
    p.eligibleCount = c.eligible;
    p.attendedCount = c.attended;
    p.excusedCount = c.excused;
    p.joinedAt = c.joined;
    EXPECT_EQ(attendancePersonCaption(textsIn("en"), p), c.en) << c.name;
    EXPECT_EQ(attendancePersonCaption(textsIn("ru"), p), c.ru) << c.name;
  }
}

TEST(AttendanceTextsTest, AnUnnamedPersonIsAMember) {
  AttendanceSummaryPerson p;
  p.firstName = u"  "_s;
  EXPECT_EQ(attendancePersonName(textsIn("en"), p), u"Member"_s);
  EXPECT_EQ(attendancePersonName(textsIn("ru"), p), u"Участник"_s);
  p.username = u"anna_k"_s;
  EXPECT_EQ(attendancePersonName(textsIn("en"), p), u"anna_k"_s);
}

TEST(AttendanceTextsTest, TheExpanderCountsThePeopleAfterTheFirstEightAndPraisesPerfectOnes) {
  struct Case {
    const char* name;
    int people;
    QList<std::optional<double>> hiddenRates;  // the rates of the people after the first eight
    QString en, ru;
  };
  const Case cases[] = {
      {"eight people hide nobody", 8, {}, QString(), QString()},
      {"one hidden", 9, {0.9}, u"1 more person"_s, u"Ещё 1 участник"_s},
      {"one hidden, perfect",
       9,
       {1.0},
       u"1 more person · never miss a meeting"_s,
       u"Ещё 1 участник · все ходят без пропусков"_s},
      {"two hidden", 10, {1.0, 0.99}, u"2 more people"_s, u"Ещё 2 участника"_s},
      {"five hidden, all perfect",
       13,
       {1.0, 1.0, 1.0, 1.0, 1.0},
       u"5 more people · never miss a meeting"_s,
       u"Ещё 5 участников · все ходят без пропусков"_s},
      {"a hidden person without a rate is not perfect",
       10,
       {1.0, std::nullopt},
       u"2 more people"_s,
       u"Ещё 2 участника"_s},
  };
  for (const Case& c : cases) {
    QList<AttendanceSummaryPerson> people;
    for (int i = 0; i < c.people; ++i) {
      const int hiddenIndex = i - 8;
      people.append(
          ratedPerson(i, hiddenIndex >= 0 ? c.hiddenRates.value(hiddenIndex) : std::optional<double>(0.1)));
    }
    EXPECT_EQ(attendanceMorePeopleText(textsIn("en"), people), c.en) << c.name;
    EXPECT_EQ(attendanceMorePeopleText(textsIn("ru"), people), c.ru) << c.name;
  }
}

TEST(AttendanceTextsTest, AMeetingsStatusLineTellsWhetherItWaitsWasSkippedOrWhoCame) {
  struct Case {
    const char* name;
    QString status;
    std::optional<bool> didMeet;
    qint64 present, late, guests, eligible;
    QString en, ru;
    bool green;
  };
  const Case cases[] = {
      {"held with guests", u"SUBMITTED"_s, true, 3, 1, 2, 6, u"Held · 4 of 6 · guests: 2"_s,
       u"Состоялась · 4 из 6 · гостей: 2"_s, true},
      {"held without guests", u" submitted "_s, true, 5, 0, 0, 5, u"Held · 5 of 5"_s,
       u"Состоялась · 5 из 5"_s, true},
      {"skipped", u"SUBMITTED"_s, false, 0, 0, 0, 6, u"Meeting didn't happen"_s, u"Встреча не состоялась"_s,
       false},
      {"not submitted", u"PENDING"_s, true, 0, 0, 0, 6, u"The meeting is over — mark who came"_s,
       u"Встреча прошла — отметьте, кто был"_s, false},
      {"submitted without an answer", u"SUBMITTED"_s, std::nullopt, 2, 0, 0, 4, u"Held · 2 of 4"_s,
       u"Состоялась · 2 из 4"_s, false},
  };
  for (const Case& c : cases) {
    AttendanceSummaryMeeting m;
    m.status = c.status;
    m.didMeet = c.didMeet;
    m.presentCount = c.present;
    m.lateCount = c.late;
    m.guestCount = c.guests;
    const AttendanceStatusLine en = attendanceMeetingStatusLine(textsIn("en"), m, c.eligible);
    EXPECT_EQ(en.text, c.en) << c.name;
    EXPECT_EQ(en.held, c.green) << c.name;
    EXPECT_EQ(attendanceMeetingStatusLine(textsIn("ru"), m, c.eligible).text, c.ru) << c.name;
  }
}

TEST(AttendanceTextsTest, EligiblePeopleAreThoseInTheGroupAtAHeldMeetingWithOrWithoutAMark) {
  AttendanceSummary summary;
  const AttendanceMarkState marks[] = {AttendanceMarkState::present, AttendanceMarkState::absent,
                                       AttendanceMarkState::notMarked, AttendanceMarkState::notInGroup,
                                       AttendanceMarkState::notHeld};
  qint64 id = 1;
  for (AttendanceMarkState mark : marks) {
    AttendanceSummaryPerson p = ratedPerson(id++, 0.5);
    p.marksByMeeting.insert(10, mark);
    summary.people.append(p);
  }
  summary.people.append(ratedPerson(id++, 0.5));  // no mark for the meeting at all
  EXPECT_EQ(attendanceEligibleAt(summary, 10), 4);
  EXPECT_EQ(attendanceEligibleAt(summary, 11), 6);
}

TEST(AttendanceTextsTest, ANoteShowsItsFirstNonEmptyLine) {
  struct Case {
    std::optional<QString> note;
    std::optional<QString> shown;
  };
  const Case cases[] = {
      {u"Psalm 23\nand the prayer afterwards"_s, u"Psalm 23"_s},
      {u"  John 15  "_s, u"John 15"_s},
      {u"\nRomans 8"_s, std::nullopt},
      {u"   "_s, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attendanceNoteFirstLine(c.note), c.shown) << c.note.value_or(u"<none>"_s).toStdString();
  }
}

TEST(AttendanceTextsTest, TheRangeLineGivesTheDaysAndTheMeetingsInTheLanguagesPlural) {
  struct Case {
    const char* language;
    int meetings;
    QString line;
  };
  const Case cases[] = {
      {"en", 5, u"1 March — 31 May · 5 meetings in the period"_s},
      {"en", 1, u"1 March — 31 May · 1 meeting in the period"_s},
      {"ru", 1, u"1 марта — 31 мая · 1 встреча в периоде"_s},
      {"ru", 2, u"1 марта — 31 мая · 2 встречи в периоде"_s},
      {"ru", 5, u"1 марта — 31 мая · 5 встреч в периоде"_s},
  };
  for (const Case& c : cases) {
    AttendanceSummary summary;
    summary.from = textDay(2025, 3, 1);
    summary.to = textDay(2025, 5, 31);
    for (int i = 0; i < c.meetings; ++i) summary.meetings.append(AttendanceSummaryMeeting{.id = i});
    EXPECT_EQ(attendanceRangeLine(textsIn(c.language), summary), c.line) << c.language << " " << c.meetings;
  }
}

TEST(AttendanceTextsTest, TheSubtitleIsTheGroupsNameWithItsMeetingTimeWhenItHasOne) {
  SmallGroup group;
  group.name = u"Alpha group"_s;
  EXPECT_EQ(attendanceSubtitle(nullptr), std::nullopt);
  EXPECT_EQ(attendanceSubtitle(&group), u"Alpha group"_s);
  group.meetingTime = QString();
  EXPECT_EQ(attendanceSubtitle(&group), u"Alpha group"_s);
  group.meetingTime = u"19:00"_s;
  EXPECT_EQ(attendanceSubtitle(&group), u"Alpha group · 19:00"_s);
}

TEST(AttendanceTextsTest, MyEmptyAttendanceTellsWhetherTheLeaderHasNotMarkedOrNothingHappenedYet) {
  MyAttendance nothingYet;
  EXPECT_TRUE(nothingYet.hasNoMarks());
  EXPECT_EQ(myAttendanceEmptyText(textsIn("en"), nothingYet),
            u"There have been no meetings you could attend yet — your rate appears after the first one."_s);
  MyAttendance unmarked;
  unmarked.eligibleCount = 3;
  for (qint64 id : {1, 2, 3})
    unmarked.entries.append(MyAttendanceEntry{id, textDay(2025, 6, int(id)), AttendanceMarkState::notMarked});
  EXPECT_TRUE(unmarked.hasNoMarks());
  EXPECT_EQ(
      myAttendanceEmptyText(textsIn("ru"), unmarked),
      u"Лидер ещё не отмечал вас ни на одной встрече. Процент появится, когда появится первая отметка."_s);
  unmarked.entries[1].state = AttendanceMarkState::excused;
  EXPECT_FALSE(unmarked.hasNoMarks());
}

TEST(AttendanceTextsTest, AnEntryWithoutAStatusHasANeutralLabel) {
  struct Case {
    AttendanceMarkState state;
    QString en, ru;
  };
  const Case cases[] = {
      {AttendanceMarkState::notHeld, u"Meeting didn't happen"_s, u"Встреча не состоялась"_s},
      {AttendanceMarkState::notInGroup, u"You weren't in the group yet"_s, u"Вас ещё не было в группе"_s},
      {AttendanceMarkState::notMarked, u"Not marked yet"_s, u"Ещё не отмечена"_s},
      {AttendanceMarkState::excused, QString(), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(myAttendanceNeutralLabel(textsIn("en"), c.state), c.en) << toString(c.state).toStdString();
    EXPECT_EQ(myAttendanceNeutralLabel(textsIn("ru"), c.state), c.ru) << toString(c.state).toStdString();
  }
}

}  // namespace
}  // namespace halvoren
