// ctest-label: realtime (the scripted server answers the section through the event loop)
// The group page's attendance section against a scripted server: which view each viewer gets, the pending
// meetings with the badge and the button, the percentages, and creating a meeting from the date sheet.
#include "app/features/groups/presentation/meetings/group_attendance_section.h"
#include "app/features/groups/presentation/meetings/group_attendance_view.h"

#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/groups/presentation/meetings/meetings_test_support.h"
#include "app/features/groups/presentation/meetings/suggested_meeting_dates.h"

#include "foundation/async/spawn.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

const QString kSectionPending = u"GET /api/v1/groups/attendance/pending"_s;
const QString kSummary = u"GET /api/v1/groups/7/attendance/summary"_s;
const QString kMine = u"GET /api/v1/groups/7/attendance/me"_s;
const QString kCreate = u"POST /api/v1/groups/7/meetings"_s;

Json pending(QList<std::pair<qint64, const char*>> meetings) {
  Json list = Json::array();
  for (const auto& [id, date] : meetings)
    list.push_back(
        {{"groupId", 7}, {"groupName", "Alpha group"}, {"meetingId", id}, {"scheduledDate", date}});
  list.push_back(
      {{"groupId", 8}, {"groupName", "Other"}, {"meetingId", 99}, {"scheduledDate", "2025-06-11T00:00:00"}});
  return list;
}

Json summary(std::optional<double> rate) {
  Json totals = {{"heldCount", 3}, {"pendingCount", 1}, {"peopleCount", 4}};
  if (rate) totals["averageRate"] = *rate;
  return {{"groupId", 7},
          {"from", "2025-03-10T00:00:00"},
          {"to", "2025-06-10T00:00:00"},
          {"meetings", Json::array()},
          {"people", Json::array()},
          {"totals", totals}};
}

Json mine(std::optional<double> rate, const char* state) {
  Json reply = {
      {"groupId", 7},
      {"from", "2025-03-10T00:00:00"},
      {"to", "2025-06-10T00:00:00"},
      {"eligibleCount", 3},
      {"attendedCount", 2},
      {"excusedCount", 0},
      {"entries",
       Json::array({{{"meetingId", 1}, {"scheduledDate", "2025-06-03T00:00:00"}, {"state", state}}})}};
  if (rate) reply["attendanceRate"] = *rate;
  return reply;
}

class GroupAttendanceSectionTest : public testing::MeetingsFixture {
 protected:
  void show(SmallGroupPtr group, Json pendingList = pending({})) {
    answer(kSectionPending, ok(pendingList));
    // A leader reads the group's summary, a member their own; a test's own answer stays its own.
    if (!server_.answers.contains(kSummary)) serve(kSummary, ok(summary(0.995)));
    if (!server_.answers.contains(kMine)) serve(kMine, ok(mine(0.994, "PRESENT")));
    start();
    keep_ = container_->listen(pendingAttendanceProvider, [](const auto&...) {});
    ASSERT_TRUE(until([&] { return container_->read(pendingAttendanceProvider).hasValue(); }));
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    section_ = buildGroupAttendanceSection(*container_, std::move(group), holder);
    layout->addWidget(section_);
    layout->addStretch(1);
    place(holder);
  }
  bool settledOn(const QString& key) {
    return until([&] { return shown(key); });
  }
  QString trailingText(const QString& rowKey) {
    QWidget* row = find(rowKey);
    for (auto* label : row->findChildren<KitLabel*>()) {
      if (label->text().endsWith(u'%') || label->text().endsWith(u"—"_s)) return label->text();
    }
    return {};
  }

  QWidget* section_ = nullptr;
  foundation::Subscription keep_;
};

TEST_F(GroupAttendanceSectionTest, ALeaderSeesPendingMeetingsNewestFirstWithTheBadgeAndTheButton) {
  show(testing::meetingsTestGroup(),
       pending({{11, "2025-05-27T00:00:00"}, {13, "2025-06-10T00:00:00"}, {12, "2025-06-03T00:00:00"}}));
  ASSERT_TRUE(settledOn(u"group-attendance-meeting-13"_s));
  EXPECT_EQ(find<CountBadge>(u"group-attendance-badge"_s)->text(), u"3"_s);
  EXPECT_FALSE(find(u"group-attendance-meeting-99"_s)) << "another group's meeting";
  const int top13 = find(u"group-attendance-meeting-13"_s)->mapTo(window_.get(), QPoint()).y();
  const int top12 = find(u"group-attendance-meeting-12"_s)->mapTo(window_.get(), QPoint()).y();
  const int top11 = find(u"group-attendance-meeting-11"_s)->mapTo(window_.get(), QPoint()).y();
  EXPECT_LT(top13, top12);
  EXPECT_LT(top12, top11);
  EXPECT_TRUE(shown(u"group-attendance-create"_s));
  ASSERT_TRUE(until([&] { return trailingText(u"group-attendance-summary-row"_s) == u"100%"_s; }));
  click(u"group-attendance-cta"_s);
  ASSERT_TRUE(until([&] { return topLocation() == u"/groups/7/meetings/13"_s; }));
  const auto* extra = std::any_cast<SmallGroupPtr>(&router_->pages().last().state.extra);
  ASSERT_TRUE(extra && *extra);
  EXPECT_EQ((*extra)->id, 7);
}

TEST_F(GroupAttendanceSectionTest, WithTrackingOffLeadersSeeOnlyWhatIsLeftPending) {
  show(testing::meetingsTestGroup(GroupViewerRole::leader, false));
  settle();
  EXPECT_FALSE(shown(u"group-attendance-section"_s));
  EXPECT_FALSE(section_->isVisibleTo(window_.get()));

  show(testing::meetingsTestGroup(GroupViewerRole::admin, false), pending({{11, "2025-05-27T00:00:00"}}));
  ASSERT_TRUE(settledOn(u"group-attendance-meeting-11"_s));
  EXPECT_TRUE(shown(u"group-attendance-cta"_s));
  EXPECT_TRUE(shown(u"group-attendance-summary-row"_s));
  EXPECT_FALSE(shown(u"group-attendance-create"_s));
}

TEST_F(GroupAttendanceSectionTest, AMeetingThatBecomesPendingShowsWithoutAnyTap) {
  show(testing::meetingsTestGroup());
  ASSERT_TRUE(settledOn(u"group-attendance-create"_s));
  EXPECT_FALSE(shown(u"group-attendance-cta"_s));
  answer(kSectionPending, ok(pending({{21, "2025-06-10T00:00:00"}})));
  foundation::spawn(container_->read(pendingAttendanceProvider.notifier())->refresh(), u"[test]"_s);
  ASSERT_TRUE(settledOn(u"group-attendance-meeting-21"_s));
  EXPECT_TRUE(shown(u"group-attendance-cta"_s));
}

TEST_F(GroupAttendanceSectionTest, AMemberSeesTheirOwnRateOnlyOnceTheyHaveAMark) {
  struct Case {
    const char* state;
    std::optional<double> rate;
    QString shownText;
  };
  const Case cases[] = {
      {"PRESENT", 0.994, u"99%"_s}, {"NOT_MARKED", 0.5, QString()}, {"EXCUSED", std::nullopt, QString()}};
  for (const Case& c : cases) {
    answer(kMine, ok(mine(c.rate, c.state)));
    show(testing::meetingsTestGroup(GroupViewerRole::member));
    ASSERT_TRUE(settledOn(u"group-attendance-mine-row"_s)) << c.state;
    ASSERT_TRUE(until([&] { return hitsOf(kMine) > 0; }));
    settle();
    EXPECT_EQ(trailingText(u"group-attendance-mine-row"_s), c.shownText) << c.state;
    EXPECT_FALSE(shown(u"group-attendance-section"_s));
  }
  for (const auto& group : {testing::meetingsTestGroup(GroupViewerRole::member, false),
                            testing::meetingsTestGroup(GroupViewerRole::member, true, false),
                            testing::meetingsTestGroup(GroupViewerRole::unknown)}) {
    show(group);
    settle();
    EXPECT_FALSE(shown(u"group-attendance-member-section"_s));
    EXPECT_FALSE(shown(u"group-attendance-section"_s));
  }
}

TEST_F(GroupAttendanceSectionTest, ACreatedMeetingOpensItsSurveyAndARefusalOpensNothing) {
  struct Case {
    foundation::FakeReply reply;
    QString location;
    QString toast;
  };
  const Case cases[] = {
      {ok(testing::meetingJson(42)), u"/groups/7/meetings/42"_s, QString()},
      {refusal(409, "GROUP.ATTENDANCE_DISABLED"), u"/groups/7"_s,
       u"Turn attendance tracking on in the group settings"_s},
      {refusal(500, "INTERNAL"), u"/groups/7"_s, u"Check your connection and try again."_s},
  };
  for (const Case& c : cases) {
    answer(kCreate, c.reply);
    show(testing::meetingsTestGroup());
    router_->go(u"/groups/7"_s);
    ASSERT_TRUE(settledOn(u"group-attendance-create"_s));
    click(u"group-attendance-create"_s);
    const QDate day = suggestedMeetingDates(2, clock_.now().toLocal().date()).at(1);
    const QString key = u"attendance-date-"_s + day.toString(u"yyyy-MM-dd"_s);
    ASSERT_TRUE(settledOn(key));
    click(key);
    ASSERT_TRUE(until([&] {
      return hitsOf(kCreate) == 1 && !static_cast<GroupAttendanceSection*>(section_)->isCreating();
    }));
    QString sentDate;
    for (const foundation::TransportRequest& r : server_.transport->requests()) {
      if (r.method == "POST") sentDate = QUrlQuery(r.url).queryItemValue(u"date"_s);
    }
    EXPECT_EQ(sentDate, day.toString(u"yyyy-MM-dd"_s));
    ASSERT_TRUE(until([&] { return topLocation() == c.location; })) << topLocation().toStdString();
    EXPECT_EQ(shownToast(), c.toast);
  }
}

TEST_F(GroupAttendanceSectionTest, ClosingTheDateSheetCreatesNothing) {
  show(testing::meetingsTestGroup());
  ASSERT_TRUE(settledOn(u"group-attendance-create"_s));
  click(u"group-attendance-create"_s);
  ASSERT_TRUE(settledOn(u"attendance-date-other"_s));
  dismissModal();
  EXPECT_EQ(hitsOf(kCreate), 0);
  EXPECT_TRUE(find(u"group-attendance-create"_s)->isEnabled());
}

}  // namespace
}  // namespace halvoren
