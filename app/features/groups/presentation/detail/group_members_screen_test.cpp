// ctest-label: realtime (the scripted server answers the member actions through the event loop)
#include "app/features/groups/presentation/detail/group_members_screen.h"
#include "app/features/groups/presentation/detail/add_group_members_screen.h"
#include "app/features/groups/presentation/detail/group_detail_test_support.h"
#include "app/features/groups/presentation/detail/group_member_rows.h"

#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::GroupDetailFixture;
using testing::groupTestGroup;
using testing::groupTestMember;

const QString kMemberManage = u"groups:member:manage"_s;
const QString kGroupManage = u"groups:group:manage"_s;

class GroupMembersScreenTest : public GroupDetailFixture {
 protected:
  GroupMembersScreen* open(SmallGroupPtr group) {
    return place(new GroupMembersScreen(*container_, std::move(group)));
  }
  SmallGroupPtr groupLedBy(QList<qint64> leaders, QList<qint64> responsibles = {}) {
    SmallGroup g = *groupTestGroup(GroupViewerRole::member, std::move(leaders));
    g.responsibleUserIds = std::move(responsibles);
    return std::make_shared<const SmallGroup>(g);
  }
  void tapRemove(GroupMembersScreen* screen, qint64 userId) {
    emit screen->list()->rowClicked(GroupMemberRows::keyOf(userId), GroupMemberRows::removeKeyOf(userId));
    settle();
  }
};

TEST_F(GroupMembersScreenTest, WhoMayManageTheMembers) {
  struct Case {
    const char* name;
    QSet<QString> codes;
    std::optional<qint64> me;
    QList<qint64> leaders;
    QList<qint64> responsibles;
    bool manages;
  };
  const Case cases[] = {
      {"member manage, neither leader nor responsible", {kMemberManage}, 42, {3}, {}, false},
      {"member manage, leads it", {kMemberManage}, 42, {3, 42}, {}, true},
      {"member manage, responsible for it", {kMemberManage}, 42, {3}, {42}, true},
      {"both codes, any group, before the user id is known",
       {kMemberManage, kGroupManage},
       std::nullopt,
       {3},
       {},
       true},
      {"group manage alone", {kGroupManage}, 42, {42}, {}, false},
      {"no codes", {}, 42, {42}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    permissions_ = c.codes;
    me_ = c.me;
    start();
    roster_->set({groupTestMember(3, u"Anna"_s, true), groupTestMember(5, u"Vera"_s)});
    auto* screen = open(groupLedBy(c.leaders, c.responsibles));
    EXPECT_EQ(screen->viewerMayManage(), c.manages);
    EXPECT_EQ(shown(u"group-members-add"_s), c.manages);
    const GroupMemberRows* rows = screen->rows();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_FALSE(rows->removable(rows->members()[0])) << "a leader never has a remove action";
    EXPECT_EQ(rows->removable(rows->members()[1]), c.manages);
    const QString hitAtEnd = rows->hitTest(1, QPointF(400, 28), 420, screen->list());
    EXPECT_EQ(hitAtEnd, c.manages ? GroupMemberRows::removeKeyOf(5) : QString());
    releaseAll();
    window_.reset();
    container_.reset();
    settle();
  }
}

TEST_F(GroupMembersScreenTest, RosterStatesAndRetry) {
  start();
  open(groupLedBy({3}));
  EXPECT_TRUE(shown(u"group-members-loading"_s));
  roster_->fail();
  releaseScripted(*roster_);
  settle();
  EXPECT_TRUE(shown(u"group-members-error"_s));
  roster_->set({groupTestMember(5, u"Vera"_s)});
  click(u"group-members-retry"_s);
  EXPECT_TRUE(shown(u"group-members-list"_s));
  EXPECT_EQ(roster_->reads, 2);
}

TEST_F(GroupMembersScreenTest, DismissingTheQuestionRemovesNobody) {
  permissions_ = {kMemberManage, kGroupManage};
  start();
  roster_->set({groupTestMember(5, u"Vera"_s)});
  auto* screen = open(groupLedBy({3}));
  tapRemove(screen, 5);
  ASSERT_TRUE(shown(u"group-member-remove-confirm"_s));
  dismissDialog();
  tapRemove(screen, 5);
  click(u"halvoren-dialog-secondary"_s);
  settle();
  EXPECT_TRUE(server_.hits.isEmpty());
  EXPECT_EQ(shownToast(), QString());
}

TEST_F(GroupMembersScreenTest, ARemovalTellsItsOutcome) {
  struct Case {
    const char* name;
    foundation::FakeReply reply;
    QString toast;
    int rosterReadsAfter;
  };
  const Case cases[] = {
      {"removed", ok(nullptr), u"Member removed from the group"_s, 2},
      {"a leader", refusal(409, "GROUP.MEMBER_IS_LEADER"),
       u"This is a group leader — revoke the leadership first"_s, 1},
      {"the chat's last owner", refusal(409, "MESSENGER.LAST_OWNER"),
       u"The group chat must keep an owner — transfer ownership to another participant first"_s, 1},
      {"another refusal with the server's words", refusal(403, "X", "Not yours"), u"Not yours"_s, 1},
      {"another refusal without words", refusal(500, "X"), u"Check your connection and try again."_s, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    permissions_ = {kMemberManage, kGroupManage};
    roster_->reads = 0;
    server_.hits.clear();
    start();
    roster_->set({groupTestMember(5, u"Vera"_s)});
    answer(u"DELETE /api/v1/groups/7/members/5"_s, c.reply);
    auto* screen = open(groupLedBy({3}));
    tapRemove(screen, 5);
    click(u"group-member-remove-confirm"_s);
    ASSERT_TRUE(until([&] { return !shownToast().isEmpty(); }));
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_EQ(server_.hits, QStringList{u"DELETE /api/v1/groups/7/members/5"_s});
    EXPECT_EQ(roster_->reads, c.rosterReadsAfter);
    releaseAll();
    window_.reset();
    container_.reset();
    settle();
  }
}

class AddGroupMembersScreenTest : public GroupDetailFixture {
 protected:
  AddGroupMembersScreen* open() {
    return place(new AddGroupMembersScreen(*container_, groupTestGroup(GroupViewerRole::leader)));
  }
  static QList<GroupMemberCandidate> people(std::initializer_list<std::pair<qint64, const char*>> list) {
    QList<GroupMemberCandidate> out;
    for (const auto& [id, name] : list) {
      GroupMemberCandidate c;
      c.userId = id;
      c.firstName = QString::fromUtf8(name);
      c.membershipStatus = u"MEMBER"_s;
      out.append(c);
    }
    return out;
  }
  void type(AddGroupMembersScreen* screen, const QString& text, std::chrono::milliseconds after) {
    screen->onQueryChanged(text);
    clock_.advance(after);
    settle();
  }
  bool checkEnabled(AddGroupMembersScreen* screen) const { return screen->submitButton()->isEnabled(); }
  QList<qint64> listed(AddGroupMembersScreen* screen) const {
    QList<qint64> ids;
    for (const PickerPerson& p : screen->picker()->listedPeople()) ids.append(p.id);
    return ids;
  }
};

TEST_F(AddGroupMembersScreenTest, TheFirstListDecidesBetweenTheFullErrorAndThePicker) {
  start();
  roster_->set({});
  auto* screen = open();
  EXPECT_TRUE(shown(u"add-members-loading"_s));
  candidatesFor(QString())->fail();
  releaseAll();
  settle();
  EXPECT_TRUE(shown(u"add-members-error"_s));
  candidatesFor(QString())->set(people({{5, "Anna"}}));
  click(u"add-members-retry"_s);
  EXPECT_TRUE(screen->loadedOnce());
  EXPECT_EQ(listed(screen), QList<qint64>{5});
}

TEST_F(AddGroupMembersScreenTest, TypingWithinTheDelaySearchesOnceAndTheChoiceOutlivesTheSearch) {
  start();
  roster_->set({groupTestMember(7, u"Boris"_s)});
  candidatesFor(QString())->set(people({{5, "Anna"}, {6, "Anna-Maria"}, {7, "Boris"}}));
  auto* screen = open();
  EXPECT_EQ(listed(screen), (QList<qint64>{5, 6})) << "one already in the group is not offered";
  EXPECT_FALSE(checkEnabled(screen));
  screen->toggle(screen->picker()->listedPeople()[0]);
  EXPECT_TRUE(checkEnabled(screen));

  candidatesFor(u"Mar"_s)->set(people({{6, "Anna-Maria"}}));
  type(screen, u"M"_s, 100ms);
  type(screen, u"Ma"_s, 100ms);
  type(screen, u"Mar"_s, 299ms);
  EXPECT_EQ(candidateQueries_, QStringList{QString()}) << "nothing sent before the delay has passed";
  clock_.advance(1ms);
  settle();
  EXPECT_EQ(candidateQueries_, (QStringList{QString(), u"Mar"_s}));
  EXPECT_EQ(listed(screen), QList<qint64>{6});
  EXPECT_EQ(screen->selected(), QList<qint64>{5});
  EXPECT_TRUE(shown(u"selected-chip-5"_s)) << "the chosen person stays shown though the search lost them";

  type(screen, QString(), 300ms);
  EXPECT_EQ(listed(screen), (QList<qint64>{5, 6})) << "a cleared search shows the unfiltered list again";
  EXPECT_EQ(candidateQueries_, (QStringList{QString(), u"Mar"_s, QString()}));
  EXPECT_EQ(screen->query(), QString());
}

TEST_F(AddGroupMembersScreenTest, AddingTellsTheOutcome) {
  struct Case {
    const char* name;
    foundation::FakeReply reply;
    QString toast;
    bool leaves;
  };
  const Case cases[] = {
      {"everyone already in", ok({{"addedUserIds", foundation::Json::array()}}),
       u"Everyone picked is already in the group"_s, true},
      {"two added", ok({{"addedUserIds", {5, 6}}}), u"Members added: 2"_s, true},
      {"no chat", refusal(409, "GROUP.NO_CHAT"),
       u"The group has no chat yet — create one, otherwise there is nowhere to add the member"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.hits.clear();
    server_.delay = std::chrono::seconds(1);
    start();
    roster_->set({});
    candidatesFor(QString())->set(people({{5, "Anna"}, {6, "Vera"}}));
    answer(u"POST /api/v1/groups/7/members"_s, c.reply);
    auto* screen = open();
    for (const PickerPerson& p : screen->picker()->listedPeople()) screen->toggle(p);
    click(u"add-members-submit"_s);
    EXPECT_TRUE(screen->isSubmitting());
    EXPECT_FALSE(checkEnabled(screen)) << "disabled while the request runs";
    clock_.advance(std::chrono::seconds(1));
    ASSERT_TRUE(until([&] { return !shownToast().isEmpty(); }));
    EXPECT_EQ(shownToast(), c.toast);
    EXPECT_EQ(server_.hits.count(u"POST /api/v1/groups/7/members"_s), 1);
    EXPECT_EQ(topLocation() == u"/groups/7/members"_s, c.leaves);
    if (!c.leaves) {
      EXPECT_EQ(screen->selected(), (QList<qint64>{5, 6})) << "a refusal keeps the selection";
      EXPECT_TRUE(checkEnabled(screen));
    }
    releaseAll();
    window_.reset();
    container_.reset();
    settle();
    candidates_.clear();
  }
}

}  // namespace
}  // namespace halvoren
