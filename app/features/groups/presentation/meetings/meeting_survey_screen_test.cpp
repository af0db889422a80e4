// ctest-label: realtime (the scripted server answers the survey through the event loop)
// The meeting survey against a scripted server: what a save sends for each answer, the note, a second save,
// the refusal texts, marking with and without clearing, the roster step's back, and the delete flow.
#include "app/features/groups/presentation/meetings/meeting_survey_screen.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/groups/presentation/meetings/meetings_test_support.h"

#include <QtTest/QTest>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

const QString kGet = u"GET /api/v1/groups/7/meetings/5"_s;
const QString kSurvey = u"POST /api/v1/groups/7/meetings/5/survey"_s;
const QString kDelete = u"DELETE /api/v1/groups/7/meetings/5"_s;
const QString kPending = u"GET /api/v1/groups/attendance/pending"_s;

class MeetingSurveyScreenTest : public testing::MeetingsFixture {
 protected:
  void open(Json meeting = testing::meetingJson(5),
            Json roster = Json::array({testing::rosterJson(1, "Anna", nullptr, true),
                                       testing::rosterJson(2, "Boris"), testing::rosterJson(3, "Carl")})) {
    answer(kGet, ok({{"meeting", meeting}, {"roster", roster}}));
    // What saving or deleting asks, for the tests that save or delete.
    serve(kSurvey, ok(testing::meetingJson(5, "SUBMITTED", true)));
    serve(kDelete, ok(nullptr));
    serve(kPending, ok(Json::array()));
    start();
    // Nothing to pop under the survey: leaving goes to the group's page.
    router_->go(u"/groups/7/meetings/5"_s);
    settle();
    screen_ = place(new MeetingSurveyScreen(*container_, 7, 5, testing::meetingsTestGroup()));
    ASSERT_TRUE(until([&] { return screen_->draft().has_value(); }));
  }
  void typeNote(const QString& text) {
    auto* field = find<HalvorenTextField>(u"survey-note-field"_s);
    ASSERT_NE(field, nullptr);
    field->controller()->setText(text);
    settle();
  }
  void save() {
    click(u"survey-primary-action"_s);
    ASSERT_TRUE(until([&] { return !screen_->isSubmitting(); }));
  }
  QString primaryLabel() { return find<PrimaryButton>(u"survey-primary-action"_s)->label(); }

  MeetingSurveyScreen* screen_ = nullptr;
};

TEST_F(MeetingSurveyScreenTest, ItDidNotHappenSendsNoGuestsAndNoMarksWhateverTheDraftHeld) {
  open(testing::meetingJson(5, "SUBMITTED", true, 4),
       Json::array({testing::rosterJson(1, "Anna", "LATE"), testing::rosterJson(2, "Boris", "PRESENT")}));
  EXPECT_EQ(screen_->draft()->guestCount, 4);
  click(u"survey-held-no"_s);
  EXPECT_TRUE(shown(u"survey-not-held-notice"_s));
  EXPECT_FALSE(shown(u"survey-guests-plus"_s));
  EXPECT_EQ(primaryLabel(), u"Save"_s);
  typeNote(u"  moved to Thursday \n"_s);
  save();
  ASSERT_EQ(hitsOf(kSurvey), 1);
  const Json body = lastBody(kSurvey);
  EXPECT_EQ(body["didMeet"], false);
  EXPECT_EQ(body["guestCount"], 0);
  EXPECT_EQ(body["attendance"], Json::array());
  EXPECT_EQ(body["studyNote"], "moved to Thursday");
  EXPECT_EQ(shownToast(), u"Attendance saved"_s);
  ASSERT_TRUE(until([&] { return topLocation() == u"/groups/7"_s; }));
}

TEST_F(MeetingSurveyScreenTest, AHeldMeetingSendsGuestsAndMarksInTheOrderGivenAndNoBlankNote) {
  open();
  click(u"survey-held-no"_s);
  click(u"survey-held-yes"_s);
  for (int i = 0; i < 3; ++i) click(u"survey-guests-plus"_s);
  click(u"survey-guests-minus"_s);
  EXPECT_EQ(find<KitLabel>(u"survey-guests-value"_s)->text(), u"2"_s);
  EXPECT_EQ(screen_->draft()->guestCount, 2);
  typeNote(u"   "_s);
  click(u"survey-primary-action"_s);
  ASSERT_TRUE(screen_->isRosterStep());
  click(u"survey-chip-3-late"_s);
  click(u"survey-chip-1-absent"_s);
  save();
  const Json body = lastBody(kSurvey);
  EXPECT_EQ(body["didMeet"], true);
  EXPECT_EQ(body["guestCount"], 2);
  EXPECT_EQ(body["attendance"],
            Json::array({{{"userId", 3}, {"status", "LATE"}}, {{"userId", 1}, {"status", "ABSENT"}}}));
  EXPECT_FALSE(body.contains("studyNote")) << "a note of blanks is no note";
}

TEST_F(MeetingSurveyScreenTest, TheGuestStepperStopsAtZeroAndNineHundredNinetyNine) {
  open(testing::meetingJson(5, "SUBMITTED", true, 998));
  click(u"survey-guests-plus"_s);
  EXPECT_EQ(screen_->draft()->guestCount, 999);
  EXPECT_FALSE(find(u"survey-guests-plus"_s)->isEnabled());
  EXPECT_TRUE(find(u"survey-guests-minus"_s)->isEnabled());
  open(testing::meetingJson(5));
  EXPECT_FALSE(find(u"survey-guests-minus"_s)->isEnabled());
}

TEST_F(MeetingSurveyScreenTest, ARetapClearsAMarkOnlyOnAMeetingNotSubmittedBefore) {
  struct Case {
    const char* status;
    int markedAfterRetap;
  };
  for (const Case& c : {Case{"PENDING", 0}, Case{"SUBMITTED", 1}}) {
    open(testing::meetingJson(5, c.status, true), Json::array({testing::rosterJson(1, "Anna", "LATE")}));
    click(u"survey-primary-action"_s);
    ASSERT_TRUE(shown(u"survey-marked-counter"_s)) << c.status;
    click(u"survey-chip-1-late"_s);
    EXPECT_EQ(screen_->draft()->markedCount(), c.markedAfterRetap) << c.status;
  }
}

TEST_F(MeetingSurveyScreenTest, EveryonePresentKeepsTheAbsentAndMarksTheRest) {
  open();
  click(u"survey-primary-action"_s);
  click(u"survey-chip-2-absent"_s);
  click(u"survey-mark-all-present"_s);
  EXPECT_EQ(screen_->draft()->marks, (QList<GroupSurveyMark>{{2, AttendanceStatus::absent},
                                                             {1, AttendanceStatus::present},
                                                             {3, AttendanceStatus::present}}));
}

TEST_F(MeetingSurveyScreenTest, AnEmptyRosterShowsItsTextAndSavesNoMarks) {
  open(testing::meetingJson(5), Json::array());
  click(u"survey-primary-action"_s);
  EXPECT_TRUE(shown(u"survey-roster-empty"_s));
  EXPECT_FALSE(shown(u"survey-marked-counter"_s));
  save();
  EXPECT_EQ(lastBody(kSurvey)["attendance"], Json::array());
}

TEST_F(MeetingSurveyScreenTest, ASecondSaveWhileTheFirstRunsSendsNothing) {
  open();
  server_.delay = std::chrono::milliseconds(500);
  click(u"survey-held-no"_s);
  click(u"survey-primary-action"_s);
  ASSERT_TRUE(screen_->isSubmitting());
  server_.delay = std::chrono::milliseconds(0);  // the refreshes after the save answer at once
  find<PrimaryButton>(u"survey-primary-action"_s)->tap();
  click(u"survey-primary-action"_s);
  clock_.advance(std::chrono::milliseconds(600));
  ASSERT_TRUE(until([&] { return !screen_->isSubmitting(); }));
  EXPECT_EQ(hitsOf(kSurvey), 1);
}

TEST_F(MeetingSurveyScreenTest, ARefusedSaveShowsItsTextAndKeepsTheDraftAndStep) {
  struct Case {
    foundation::FakeReply reply;
    QString toast;
  };
  const Case cases[] = {
      {refusal(422, "GROUP.ATTENDANCE_INVALID_MEMBER", "member 9"),
       u"Someone you marked is no longer in the group. Refresh the screen and mark again."_s},
      {refusal(500, "INTERNAL", "Server is tired"), u"Server is tired"_s},
      {refusal(500, "INTERNAL"), u"Check your connection and try again."_s},
  };
  for (const Case& c : cases) {
    open();
    answer(kSurvey, c.reply);
    click(u"survey-primary-action"_s);
    click(u"survey-chip-2-late"_s);
    save();
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_TRUE(screen_->isRosterStep());
    EXPECT_FALSE(screen_->isDone());
    EXPECT_EQ(screen_->draft()->markedCount(), 1);
  }
}

TEST_F(MeetingSurveyScreenTest, APopOnTheRosterStepReturnsToStepOneUntilDone) {
  open();
  std::function<bool()> veto = screen_->popVeto();
  EXPECT_FALSE(veto()) << "step 1 pops normally";
  click(u"survey-primary-action"_s);
  ASSERT_TRUE(screen_->isRosterStep());
  EXPECT_TRUE(veto());
  EXPECT_FALSE(screen_->isRosterStep());
  EXPECT_TRUE(shown(u"survey-held-yes"_s));
  click(u"survey-primary-action"_s);
  QTest::keyClick(screen_, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(screen_->isRosterStep()) << "Escape on step 2 goes back to step 1";
}

class MeetingDeleteTest : public MeetingSurveyScreenTest {
 protected:
  void confirm() {
    click(u"survey-delete-action"_s);
    ASSERT_TRUE(shown(u"survey-delete-confirm"_s));
    click(u"survey-delete-confirm"_s);
  }
};

TEST_F(MeetingDeleteTest, CancellingOrDismissingSendsNothing) {
  open();
  click(u"survey-delete-action"_s);
  ASSERT_TRUE(shown(u"halvoren-dialog-secondary"_s));
  click(u"halvoren-dialog-secondary"_s);
  click(u"survey-delete-action"_s);
  dismissModal();
  EXPECT_EQ(hitsOf(kDelete), 0);
  EXPECT_FALSE(screen_->isDone());
}

TEST_F(MeetingDeleteTest, ADeletedOrAlreadyDeletedMeetingLeavesWithItsToast) {
  struct Case {
    foundation::FakeReply reply;
    QString toast;
  };
  const Case cases[] = {
      {ok(nullptr), u"Meeting deleted"_s},
      {refusal(404, "GROUP.MEETING_NOT_FOUND"), u"This meeting has already been deleted"_s}};
  for (const Case& c : cases) {
    open();
    answer(kDelete, c.reply);
    confirm();
    ASSERT_TRUE(until([&] { return screen_->isDone(); }));
    EXPECT_EQ(shownToast(), c.toast);
    ASSERT_TRUE(until([&] { return topLocation() == u"/groups/7"_s; }));
  }
}

TEST_F(MeetingDeleteTest, AnotherRefusalKeepsTheScreen) {
  open();
  answer(kDelete, refusal(403, "FORBIDDEN", "Only leaders"));
  confirm();
  ASSERT_TRUE(until([&] { return !screen_->isDeleting() && !shownToast().isEmpty(); }));
  EXPECT_EQ(shownToast(), u"Only leaders"_s);
  EXPECT_FALSE(screen_->isDone());
  EXPECT_EQ(topLocation(), u"/groups/7/meetings/5"_s);
}

TEST_F(MeetingDeleteTest, PressingDeleteAgainWhileItRunsDoesNothing) {
  open();
  server_.delay = std::chrono::milliseconds(500);
  confirm();
  ASSERT_TRUE(screen_->isDeleting());
  server_.delay = std::chrono::milliseconds(0);
  find<SecondaryButton>(u"survey-delete-action"_s)->tap();
  settle();
  EXPECT_FALSE(modalOpen()) << "no second dialog";
  clock_.advance(std::chrono::milliseconds(600));
  ASSERT_TRUE(until([&] { return screen_->isDone(); }));
  EXPECT_EQ(hitsOf(kDelete), 1);
}

}  // namespace
}  // namespace halvoren
