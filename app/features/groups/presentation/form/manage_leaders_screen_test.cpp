// ctest-label: realtime (the local database answers from its own thread)
// Who the leaders screen offers, and what a tap on a person sends and shows, on a scripted server.
#include "app/features/groups/presentation/form/manage_leaders_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/features/groups/presentation/form/group_form_test_support.h"

#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

const LeaderPickerTexts kTexts{u"Member"_s, u"Group leader"_s};

GroupMember member(qint64 id, std::optional<QString> status, std::optional<QString> first,
                   bool leader = false) {
  GroupMember m;
  m.userId = id;
  m.isLeader = leader;
  m.membershipStatus = std::move(status);
  m.firstName = std::move(first);
  return m;
}

GroupMemberCandidate candidate(qint64 id, QString first, QString status = u"MEMBER"_s,
                               std::optional<QString> title = std::nullopt) {
  GroupMemberCandidate c;
  c.userId = id;
  c.firstName = std::move(first);
  c.membershipStatus = std::move(status);
  c.displayTitle = std::move(title);
  return c;
}

QStringList rows(const QList<PickerPerson>& people) {
  QStringList out;
  for (const PickerPerson& p : people)
    out << u"%1 %2 / %3"_s.arg(p.id).arg(p.name, p.subtitle.value_or(u"-"_s));
  return out;
}

TEST(LeaderPickerPeopleTest, MembersFirstThenCandidatesOnceWithoutGuests) {
  const QList<GroupMember> roster = {
      member(1, u"MEMBER"_s, u"Anna"_s, /*leader=*/true),
      member(2, u"GUEST"_s, u"Boris"_s),
      member(3, u"EXTERNAL_GUEST"_s, u"Carl"_s),
      member(4, std::nullopt, u"Dora"_s),
      member(5, u"MEMBER"_s, std::nullopt),
      member(1, u"MEMBER"_s, u"Anna again"_s),
  };
  const QList<GroupMemberCandidate> candidates = {
      candidate(5, u"Five"_s, u"MEMBER"_s, u"Deacon"_s),
      candidate(6, u"Fedor"_s, u"MEMBER"_s, u"Deacon"_s),
      candidate(7, u"Guest"_s, u"GUEST"_s),
      candidate(8, u"  "_s),
  };
  EXPECT_EQ(rows(leaderPickerPeople(roster, candidates, {1}, QString(), kTexts)),
            (QStringList{u"1 Anna / Group leader"_s, u"5 Member / Member"_s, u"6 Fedor / Deacon"_s,
                         u"8 Member / Member"_s}));
}

TEST(LeaderPickerPeopleTest, TheSearchFiltersTheRosterOnlyTheServerFiltersCandidates) {
  const QList<GroupMember> roster = {member(1, u"MEMBER"_s, u"Anna"_s), member(2, u"MEMBER"_s, u"Boris"_s),
                                     member(3, u"GUEST"_s, u"Annabel"_s)};
  const QList<GroupMemberCandidate> candidates = {candidate(9, u"Zoe"_s)};
  EXPECT_EQ(rows(leaderPickerPeople(roster, candidates, {}, u"  aNN "_s, kTexts)),
            (QStringList{u"1 Anna / Member"_s, u"9 Zoe / Member"_s}));
}

class ManageLeadersScreenTest : public testing::GroupFormFixture {
 protected:
  ManageLeadersScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~ManageLeadersScreenTest() override {
    window_.reset();
    foundation::testing::settleUi(*clock);
    clearApplicationTheme();
  }

  static Json rosterJson() {
    return Json::array({{{"userId", 42},
                         {"isLeader", true},
                         {"origin", "MEMBER"},
                         {"membershipStatus", "MEMBER"},
                         {"firstName", "Anna"}},
                        {{"userId", 43},
                         {"isLeader", false},
                         {"origin", "MEMBER"},
                         {"membershipStatus", "MEMBER"},
                         {"firstName", "Boris"}},
                        {{"userId", 44},
                         {"isLeader", true},
                         {"origin", "EXTERNAL_GUEST"},
                         {"membershipStatus", "EXTERNAL_GUEST"},
                         {"firstName", "Guest"}}});
  }
  ManageLeadersScreen* open() {
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 900);
    screen_ = new ManageLeadersScreen(*container, group(12, u"Alpha"_s), window_.get());
    screen_->setGeometry(window_->rect());
    window_->show();
    settle();
    return screen_;
  }
  void settle() { foundation::testing::settleUi(*clock); }
  QWidget* find(const QString& key) const { return foundation::testing::findShownKey(*window_, key); }
  void tap(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }

  std::unique_ptr<QWidget> window_;
  ManageLeadersScreen* screen_ = nullptr;
};

TEST_F(ManageLeadersScreenTest, WaitsForTheRosterThenShowsItsLeadersAsChosen) {
  answer(u"GET /api/v1/groups/12/members"_s, refused(500, "INTERNAL", std::nullopt));
  open();
  EXPECT_NE(find(u"leaders-loading"_s), nullptr) << "a failed first load leaves the indicator";
  EXPECT_EQ(find(u"leaders-picker"_s), nullptr);
}

TEST_F(ManageLeadersScreenTest, ATapAddsOrRemovesALeaderAndTheRosterIsReadAgain) {
  answer(u"GET /api/v1/groups/12/members"_s, ok(rosterJson()));
  answer(u"GET /api/v1/groups/12/member-candidates"_s, ok(Json::array()));
  open();
  ASSERT_NE(find(u"leaders-picker"_s), nullptr);
  EXPECT_NE(find(u"selected-chip-44"_s), nullptr) << "a guest who leads is still among the chosen";
  EXPECT_EQ(find(u"pick-44"_s), nullptr) << "but is not offered";
  answer(u"POST /api/v1/groups/12/leaders"_s, ok({{"userId", 43}, {"addedAt", "2025-01-10T10:00:00.000Z"}}));
  answer(u"GET /api/v1/groups/12/members"_s, ok(rosterJson()));
  tap(u"pick-43"_s);
  EXPECT_EQ(lastBodyOf(u"POST /api/v1/groups/12/leaders"_s), Json({{"userId", 43}}));
  EXPECT_EQ(requestsTo(u"GET /api/v1/groups/12/members"_s).size(), 2) << "the roster reloads after a change";
  EXPECT_TRUE(toasts().isEmpty());

  answer(u"DELETE /api/v1/groups/12/leaders/42"_s, ok(nullptr));
  answer(u"GET /api/v1/groups/12/members"_s, ok(rosterJson()));
  tap(u"pick-42"_s);
  EXPECT_EQ(requestsTo(u"DELETE /api/v1/groups/12/leaders/42"_s).size(), 1);
}

TEST_F(ManageLeadersScreenTest, ARefusalShowsOneToastAndTheChoiceStays) {
  const struct {
    foundation::FakeReply reply;
    QString toast;
  } cases[] = {
      {refused(409, "GROUP.LAST_LEADER", "Cannot"), u"The last leader of a group cannot be removed"_s},
      {refused(403, "GROUP.FORBIDDEN", "Not allowed here"), u"Not allowed here"_s},
      {refused(500, "INTERNAL", std::nullopt), u"Check your connection and try again."_s},
  };
  for (const auto& c : cases) {
    script.clear();
    answer(u"GET /api/v1/groups/12/members"_s, ok(rosterJson()));
    answer(u"GET /api/v1/groups/12/member-candidates"_s, ok(Json::array()));
    open();
    answer(u"DELETE /api/v1/groups/12/leaders/42"_s, c.reply);
    tap(u"pick-42"_s);
    EXPECT_EQ(toasts(), QStringList{c.toast});
    EXPECT_NE(find(u"selected-chip-42"_s), nullptr);
    window_.reset();
    settle();
  }
}

}  // namespace
}  // namespace halvoren
