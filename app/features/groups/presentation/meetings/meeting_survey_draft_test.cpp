// The survey draft's rules, the dates the date sheet proposes and which attendance view a viewer gets.
#include "app/features/groups/presentation/meetings/meeting_survey_draft.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/meetings/group_attendance_view.h"
#include "app/features/groups/presentation/meetings/suggested_meeting_dates.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using S = AttendanceStatus;
using namespace Qt::StringLiterals;

MeetingRosterEntry person(qint64 id, std::optional<S> status = std::nullopt) {
  MeetingRosterEntry entry;
  entry.userId = id;
  entry.status = status;
  return entry;
}

MeetingSurveyDetail detailOf(QList<MeetingRosterEntry> roster, std::optional<bool> didMeet = std::nullopt,
                             qint64 guests = 0, std::optional<QString> note = std::nullopt) {
  MeetingSurveyDetail detail;
  detail.meeting.id = 5;
  detail.meeting.didMeet = didMeet;
  detail.meeting.guestCount = guests;
  detail.meeting.studyNote = std::move(note);
  detail.roster = std::move(roster);
  return detail;
}

QList<GroupSurveyMark> marks(std::initializer_list<GroupSurveyMark> list) {
  return QList<GroupSurveyMark>(list);
}

TEST(MeetingSurveyDraftTest, SeedsFromTheMeetingAndItsRosterMarksInRosterOrder) {
  const MeetingSurveyDraft fresh = MeetingSurveyDraft::fromDetail(detailOf({person(3), person(1)}));
  EXPECT_TRUE(fresh.didMeet) << "a meeting without an answer opens on \"Yes, it did\"";
  EXPECT_EQ(fresh.studyNote, QString());
  EXPECT_EQ(fresh.markedCount(), 0);

  const MeetingSurveyDraft saved = MeetingSurveyDraft::fromDetail(
      detailOf({person(9, S::late), person(2), person(4, S::present)}, false, 6, u"Psalm 23"_s));
  EXPECT_FALSE(saved.didMeet);
  EXPECT_EQ(saved.guestCount, 6);
  EXPECT_EQ(saved.studyNote, u"Psalm 23"_s);
  EXPECT_EQ(saved.marks, marks({{9, S::late}, {4, S::present}}));
}

TEST(MeetingSurveyDraftTest, SetKeepsAMarkWhileToggleClearsItOnTheSameStatus) {
  const MeetingSurveyDraft start =
      MeetingSurveyDraft{}.setMark(1, S::late).setMark(2, S::absent).setMark(3, S::present);
  struct Case {
    const char* name;
    MeetingSurveyDraft result;
    QList<GroupSurveyMark> expected;
  };
  const Case cases[] = {
      {"set the same status keeps it", start.setMark(1, S::late),
       marks({{1, S::late}, {2, S::absent}, {3, S::present}})},
      {"toggle the same status clears it", start.toggleMark(1, S::late),
       marks({{2, S::absent}, {3, S::present}})},
      {"toggle another status changes it in place", start.toggleMark(2, S::excused),
       marks({{1, S::late}, {2, S::excused}, {3, S::present}})},
      {"a new mark goes last", start.toggleMark(8, S::present),
       marks({{1, S::late}, {2, S::absent}, {3, S::present}, {8, S::present}})},
      {"a cleared mark given again goes last", start.toggleMark(1, S::late).setMark(1, S::excused),
       marks({{2, S::absent}, {3, S::present}, {1, S::excused}})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.marks, c.expected) << c.name;
  EXPECT_EQ(start.toggleMark(1, S::late).markedCount(), 2);
}

TEST(MeetingSurveyDraftTest, EveryoneExceptTheMarkedBecomesPresent) {
  const MeetingSurveyDraft draft = MeetingSurveyDraft{}.setMark(2, S::absent).markRestPresent({1, 2, 3});
  EXPECT_EQ(draft.marks, marks({{2, S::absent}, {1, S::present}, {3, S::present}}));
  EXPECT_EQ(draft.markedCount(), 3);
}

TEST(MeetingSurveyDraftTest, GuestsStayWithinZeroAndNineHundredNinetyNine) {
  const std::pair<qint64, qint64> cases[] = {{-1, 0}, {0, 0}, {5, 5}, {999, 999}, {1000, 999}, {-50000, 0}};
  for (const auto& [asked, kept] : cases)
    EXPECT_EQ(MeetingSurveyDraft{}.withGuestCount(asked).guestCount, kept) << asked;
}

TEST(MeetingSurveyDraftTest, ChangingTheAnswerKeepsGuestsAndMarks) {
  const MeetingSurveyDraft held = MeetingSurveyDraft{}.withGuestCount(3).setMark(7, S::late);
  const MeetingSurveyDraft again = held.withDidMeet(false).withDidMeet(true);
  EXPECT_EQ(again, held);
}

TEST(SuggestedMeetingDatesTest, TheGroupsWeekdayOnOrBeforeTodayAndThreeWeeksBack) {
  struct Case {
    const char* name;
    std::optional<qint64> dayOfWeek;
    QDate today;
    QList<QDate> expected;
  };
  const QDate tue10(2025, 6, 10);
  const QDate mon9(2025, 6, 9);
  const Case cases[] = {
      {"Tuesday group on Tuesday",
       2,
       tue10,
       {QDate(2025, 6, 10), QDate(2025, 6, 3), QDate(2025, 5, 27), QDate(2025, 5, 20)}},
      {"Tuesday group on Monday",
       2,
       mon9,
       {QDate(2025, 6, 3), QDate(2025, 5, 27), QDate(2025, 5, 20), QDate(2025, 5, 13)}},
      {"Sunday group on Tuesday",
       7,
       tue10,
       {QDate(2025, 6, 8), QDate(2025, 6, 1), QDate(2025, 5, 25), QDate(2025, 5, 18)}},
      {"Monday group across a year",
       1,
       QDate(2025, 1, 1),
       {QDate(2024, 12, 30), QDate(2024, 12, 23), QDate(2024, 12, 16), QDate(2024, 12, 9)}},
      {"no weekday", std::nullopt, tue10, {tue10}},
      {"weekday 0", 0, tue10, {tue10}},
      {"weekday 8", 8, tue10, {tue10}},
  };
  for (const Case& c : cases) EXPECT_EQ(suggestedMeetingDates(c.dayOfWeek, c.today), c.expected) << c.name;
}

TEST(GroupAttendanceViewTest, LeadersGetTheirViewMembersOfATrackingGroupTheirsOthersNone) {
  using V = GroupAttendanceView;
  using R = GroupViewerRole;
  struct Case {
    R role;
    std::optional<bool> member;
    bool tracking;
    V expected;
  };
  const Case cases[] = {
      {R::admin, std::nullopt, false, V::leader}, {R::responsible, false, true, V::leader},
      {R::leader, true, false, V::leader},        {R::member, true, true, V::member},
      {R::member, true, false, V::none},          {R::member, false, true, V::none},
      {R::member, std::nullopt, true, V::none},   {R::unknown, true, true, V::none},
  };
  for (const Case& c : cases) {
    SmallGroup group;
    group.viewerRole = c.role;
    group.viewerIsMember = c.member;
    group.attendanceEnabled = c.tracking;
    EXPECT_EQ(groupAttendanceViewOf(group), c.expected)
        << static_cast<int>(c.role) << " member " << c.member.value_or(false) << " tracking " << c.tracking;
  }
}

}  // namespace
}  // namespace halvoren
