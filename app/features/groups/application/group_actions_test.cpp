// ctest-label: realtime (the local database answers from its own thread)
// A group's detail providers and the actions on its members and chats: where a group is read from, the
// candidates query, which providers an action marks stale on success and that a refusal marks none; and who
// may manage members.
#include "app/features/groups/application/group_chat_actions.h"
#include "app/features/groups/application/group_chats_refresh.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/group_member_candidates_provider.h"
#include "app/features/groups/application/group_member_management.h"
#include "app/features/groups/application/groups_application_test_support.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/data/groups_repository.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::Json;
using testing::envelopeReply;
using namespace Qt::StringLiterals;

Json memberJson(qint64 id, const char* first) {
  return {{"userId", id}, {"isLeader", false}, {"origin", "MEMBER"}, {"firstName", first}};
}

Json chatJson(qint64 id) {
  return {{"id", id},
          {"groupId", 7},
          {"title", "Main"},
          {"isDefault", true},
          {"createdAt", "2025-01-01T00:00:00Z"}};
}

class GroupActionsTest : public testing::GroupsServerFixture {
 protected:
  void SetUp() override {
    GroupsServerFixture::SetUp();
    route(u"GET /api/v1/groups"_s,
          testing::teamPageReply(Json::array({testing::groupReplyJson(7, u"Cached"_s)})));
    route(u"GET /api/v1/groups/7"_s, envelopeReply(testing::groupReplyJson(7, u"From server"_s)));
    route(u"GET /api/v1/groups/8"_s, envelopeReply(testing::groupReplyJson(8, u"Other"_s)));
    route(u"GET /api/v1/groups/7/members"_s, envelopeReply(Json::array({memberJson(3, "Anna")})));
    route(u"GET /api/v1/groups/7/responsibles"_s, envelopeReply(Json::array()));
  }

  SmallGroup groupById(qint64 id) {
    return run(
        [&]() -> QCoro::Task<SmallGroup> { co_return co_await container->future(groupByIdProvider(id)); });
  }
  void syncCache() {
    auto repository = container->read(groupsRepositoryProvider);
    run([&]() -> QCoro::Task<> { co_await repository->sync(u"1"_s); });
  }
  // Keeps the roster, the responsibles, the chats counter and the list watched, as a group page does.
  void watchPage() {
    keep.push_back(container->listen(groupRosterProvider(7), [](const auto&...) {}));
    keep.push_back(container->listen(groupResponsiblesProvider(7), [](const auto&...) {}));
    keep.push_back(container->listen(groupChatsRefreshProvider(7), [](const auto&...) {}));
    keep.push_back(container->listen(groupsListControllerProvider, [](const auto&...) {}));
    ASSERT_TRUE(waitFor([&] {
      return container->read(groupRosterProvider(7)).hasValue() &&
             container->read(groupResponsiblesProvider(7)).hasValue() && hitsOf(u"GET /api/v1/groups"_s) == 1;
    }));
  }
  struct Reloads {
    int roster, responsibles, list, chats;
    bool operator==(const Reloads&) const = default;
  };
  Reloads reloads() {
    foundation::testing::settleUi();
    clock.advance(std::chrono::milliseconds(0));
    return {hitsOf(u"GET /api/v1/groups/7/members"_s) - 1, hitsOf(u"GET /api/v1/groups/7/responsibles"_s) - 1,
            container->read(groupsListControllerProvider.notifier()) != listController_ ? 1 : 0,
            container->read(groupChatsRefreshProvider(7))};
  }
  void rememberList() { listController_ = container->read(groupsListControllerProvider.notifier()); }

  std::shared_ptr<GroupsListController> listController_;
};

TEST_F(GroupActionsTest, AGroupIsReadFromTheActiveWorkspacesCacheElseFromTheServer) {
  start(AuthState::authenticated(u"1"_s));
  syncCache();
  const int before = static_cast<int>(transport->requests().size());
  EXPECT_EQ(groupById(7).name, u"Cached"_s);
  EXPECT_EQ(transport->requests().size(), before) << "a cached group needs no request";
  EXPECT_EQ(groupById(8).name, u"Other"_s) << "a group not synced is asked for";
  keep.clear();
  container.reset();

  for (AuthState session : {AuthState::sessionResolving(), AuthState::authenticatedNoWorkspace(),
                            AuthState::authenticated(u"2"_s)}) {
    start(session);
    hits.clear();
    EXPECT_EQ(groupById(7).name, u"From server"_s);
    EXPECT_EQ(hitsOf(u"GET /api/v1/groups/7"_s), 1);
    keep.clear();
    container.reset();
  }
}

TEST_F(GroupActionsTest, ABlankCandidateQuerySendsNoQueryButTheLimit) {
  route(u"GET /api/v1/groups/7/member-candidates"_s,
        envelopeReply(Json::array({{{"userId", 5}, {"firstName", "Ann"}, {"membershipStatus", "MEMBER"}}})));
  start(AuthState::authenticated(u"1"_s));
  for (const QString& typed : {u"   "_s, u" ann "_s}) {
    const QList<GroupMemberCandidate> found = run([&]() -> QCoro::Task<QList<GroupMemberCandidate>> {
      co_return co_await container->future(groupMemberCandidatesProvider(GroupCandidatesQuery{7, typed}));
    });
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].displayName(), u"Ann"_s);
    const QUrlQuery sent(transport->requests().last().url);
    EXPECT_EQ(sent.queryItemValue(u"limit"_s), u"50"_s);
    EXPECT_EQ(sent.hasQueryItem(u"query"_s), !typed.trimmed().isEmpty());
    if (sent.hasQueryItem(u"query"_s)) {
      EXPECT_EQ(sent.queryItemValue(u"query"_s), u"ann"_s);
    }
  }
}

TEST_F(GroupActionsTest, ASuccessfulActionReloadsTheRosterTheChatsAndTheListButNotTheResponsibles) {
  route(u"DELETE /api/v1/groups/7/members/3"_s, envelopeReply(nullptr));
  route(u"POST /api/v1/groups/7/members"_s, envelopeReply({{"addedUserIds", Json::array({5})}}));
  route(u"POST /api/v1/groups/7/chats/40/default"_s, envelopeReply(chatJson(40)));
  route(u"POST /api/v1/groups/7/chats"_s, envelopeReply(chatJson(41)));
  start(AuthState::authenticated(u"1"_s));
  watchPage();
  struct Case {
    const char* what;
    std::function<QCoro::Task<bool>(foundation::ProviderContainer&)> act;
  };
  const Case cases[] = {
      {"remove a member",
       [](foundation::ProviderContainer& c) -> QCoro::Task<bool> {
         co_return !(co_await c.read(groupMemberManagerProvider)->removeMember(7, 3));
       }},
      {"add members",
       [](foundation::ProviderContainer& c) -> QCoro::Task<bool> {
         const QList<qint64> asked{5};
         const AddMembersOutcome added = co_await c.read(groupMemberManagerProvider)->addMembers(7, asked);
         co_return !added.failure && added.addedUserIds == QList<qint64>{5};
       }},
      {"make a chat the default (its result dropped)",
       [](foundation::ProviderContainer& c) -> QCoro::Task<bool> {
         co_return !(co_await c.read(groupChatActionsProvider)->setDefaultChat(7, 40));
       }},
      {"create a chat",
       [](foundation::ProviderContainer& c) -> QCoro::Task<bool> {
         const CreateChatOutcome made =
             co_await c.read(groupChatActionsProvider)->createChat(7, true, std::nullopt, u"New"_s);
         co_return !made.failure && made.link && made.link->id == 41;
       }},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++round;
    hits.remove(u"GET /api/v1/groups/7/members"_s);
    hits.remove(u"GET /api/v1/groups/7/responsibles"_s);
    hits[u"GET /api/v1/groups/7/members"_s] = 1;
    hits[u"GET /api/v1/groups/7/responsibles"_s] = 1;
    rememberList();
    EXPECT_TRUE(run([&]() -> QCoro::Task<bool> { co_return co_await c.act(*container); }));
    ASSERT_TRUE(waitFor([&] { return hitsOf(u"GET /api/v1/groups/7/members"_s) == 2; }));
    EXPECT_EQ(reloads(), (Reloads{1, 0, 1, round}));
  }
}

TEST_F(GroupActionsTest, ARefusedActionReturnsItsReasonAndReloadsNothing) {
  route(u"POST /api/v1/groups/7/members"_s, errorReply(400, "GROUP.MEMBER_NOT_IN_WORKSPACE", "Not here"));
  route(u"DELETE /api/v1/groups/7/chats/40"_s, errorReply(404, "GROUP.CHAT_NOT_FOUND"));
  start(AuthState::authenticated(u"1"_s));
  watchPage();
  rememberList();
  const QList<qint64> asked{5, 6};
  const AddMembersOutcome added = run([&]() -> QCoro::Task<AddMembersOutcome> {
    co_return co_await container->read(groupMemberManagerProvider)->addMembers(7, asked);
  });
  EXPECT_TRUE(added.addedUserIds.isEmpty());
  ASSERT_TRUE(added.failure);
  EXPECT_EQ(added.failure->reason(), GroupsErrorReason::memberNotInWorkspace);
  EXPECT_EQ(added.failure->message(), u"Not here"_s);
  const std::optional<GroupsException> unbound = run([&]() -> QCoro::Task<std::optional<GroupsException>> {
    co_return co_await container->read(groupChatActionsProvider)->unbindChat(7, 40);
  });
  ASSERT_TRUE(unbound);
  EXPECT_EQ(unbound->reason(), GroupsErrorReason::chatNotFound);
  EXPECT_EQ(reloads(), (Reloads{0, 0, 0, 0}));
}

TEST(CanManageGroupMembersTest, NeedsTheMemberCodeAndForOthersGroupsTheGroupCode) {
  const QString members = QString::fromUtf16(kGroupMembersManagePermission);
  const QString groups = QString::fromUtf16(kGroupsManagePermission);
  struct Case {
    const char* what;
    QSet<QString> permissions;
    std::optional<qint64> user;
    bool allowed;
  };
  const Case cases[] = {
      {"group code alone, own group", {groups}, 3, false},
      {"both codes, someone else's group", {groups, members}, 99, true},
      {"both codes, no user known yet", {groups, members}, std::nullopt, true},
      {"member code, a group the user leads", {members}, 3, true},
      {"member code, a group the user is responsible for", {members}, 4, true},
      {"member code, someone else's group", {members}, 99, false},
      {"member code, no user known yet", {members}, std::nullopt, false},
      {"nothing", {}, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(canManageGroupMembers(c.user, {3}, c.permissions, {4}), c.allowed) << c.what;
}

}  // namespace
}  // namespace halvoren
