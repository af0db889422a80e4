// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/lists/list_scope.h"
#include "app/features/chat/application/manage/channel_info_controller.h"
#include "app/features/chat/application/manage/group_info_controller.h"
#include "app/features/chat/application/manage/manage_test_support.h"
#include "app/features/chat/domain/chat_list_item.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ManageTestBase;

class ChatInfoControllersTest : public ManageTestBase {
 protected:
  std::shared_ptr<ChannelInfoController> channel() {
    watch(channelInfoControllerProvider(1));
    return container->read(channelInfoControllerProvider(1).notifier());
  }
  ChannelInfoState channelState() { return container->read(channelInfoControllerProvider(1)); }
  std::shared_ptr<GroupInfoController> group() {
    routes[u"GET /api/v1/chats/1"_s] = [](auto&) { return ok(envelope(chatObject(1, "GROUP"))); };
    watch(groupInfoControllerProvider(1));
    return container->read(groupInfoControllerProvider(1).notifier());
  }
  GroupInfoState groupState() { return container->read(groupInfoControllerProvider(1)); }
  static foundation::FakeReply invite(qint64 id, const char* token) {
    return ok(envelope({{"id", id},
                        {"token", token},
                        {"expiresAt", "2026-02-01T00:00:00.000Z"},
                        {"createdAt", "2026-01-01T00:00:00.000Z"}}));
  }
  static foundation::Json inviteSummary(qint64 id) {
    return {{"id", id}, {"usedCount", 0}, {"createdAt", "2026-01-01T00:00:00.000Z"}, {"status", "ACTIVE"}};
  }
};

TEST_F(ChatInfoControllersTest, AChannelWhoseRosterIsRefusedShowsWithoutManagingAndWithoutError) {
  struct Case {
    const char* name;
    std::optional<int> rosterStatus;  // none: the roster is listed
    bool canManage;
    qsizetype participants;
  };
  const Case cases[] = {{"listed roster", std::nullopt, true, 2},
                        {"refused roster", 403, false, 2},  // the chat object's own participants stay
                        {"roster without a connection", 0, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    watches.clear();
    container.reset();
    routes.clear();
    if (c.rosterStatus == 403) {
      routes[u"GET /api/v1/chats/1/participants"_s] = [](auto&) {
        return refusal(403, "MESSENGER.NOT_ADMIN_OR_OWNER");
      };
    } else if (c.rosterStatus) {
      routes[u"GET /api/v1/chats/1/participants"_s] = [](auto&) {
        return foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError);
      };
    }
    channel();
    const ChannelInfoState s = channelState();
    EXPECT_FALSE(s.isLoading);
    EXPECT_EQ(s.loadError, nullptr);
    ASSERT_TRUE(s.conversation);
    EXPECT_EQ(s.conversation->participants.size(), c.participants);
    EXPECT_EQ(s.canManage, c.canManage);
    EXPECT_EQ(s.canEdit(), c.canManage);  // the owner may edit once the roster says so
    EXPECT_EQ(s.isOwner(), c.canManage);
  }
}

TEST_F(ChatInfoControllersTest, AGroupWhoseRosterIsRefusedShowsTheLoadError) {
  routes[u"GET /api/v1/chats/1/participants"_s] = [](auto&) {
    return refusal(403, "MESSENGER.NOT_PARTICIPANT");
  };
  group();
  const GroupInfoState s = groupState();
  EXPECT_FALSE(s.isLoading);
  ASSERT_NE(s.loadError, nullptr);
  EXPECT_EQ(s.loadError->reason(), ChatErrorReason::notParticipant);
  EXPECT_FALSE(s.conversation);
}

TEST_F(ChatInfoControllersTest, ChannelDetailsWaitForLeavingWhileThePhotoMayChange) {
  routes[u"DELETE /api/v1/chats/1/participants/7"_s] = [](auto&) {
    return ok(envelope(nullptr)).withResponseDelay(5s);
  };
  auto controller = channel();
  foundation::SharedFuture<ChannelActionOutcome> leaving(controller->leave());
  settle();
  ASSERT_TRUE(channelState().isBusy);

  EXPECT_EQ(finish(controller->updateDetails(u"Psalms"_s, u"Daily"_s)), ChannelActionOutcome::failure);
  EXPECT_EQ(count(u"PATCH /api/v1/chats/1"_s), 0);
  EXPECT_EQ(finish(controller->leave()), ChannelActionOutcome::failure);
  EXPECT_EQ(count(u"DELETE /api/v1/chats/1/participants/7"_s), 1);

  // A realtime change meanwhile is left to the running change.
  const int loads = count(u"GET /api/v1/chats/1"_s);
  publish(R"({"event":"chat.updated"})");
  EXPECT_EQ(count(u"GET /api/v1/chats/1"_s), loads);

  // The photo is another kind of change: it runs beside the leave.
  foundation::SharedFuture<ChannelActionOutcome> removing(controller->removeAvatar());
  settle();
  ASSERT_TRUE(removing.isReady());
  EXPECT_EQ(removing.result(), ChannelActionOutcome::success);
  EXPECT_EQ(count(u"DELETE /api/v1/chats/1/avatar"_s), 1);
  EXPECT_FALSE(leaving.isReady());

  advance(5s);
  ASSERT_TRUE(leaving.isReady());
  EXPECT_EQ(leaving.result(), ChannelActionOutcome::leftChannel);
  EXPECT_FALSE(channelState().isBusy);
  EXPECT_FALSE(channelState().isAvatarBusy);
}

TEST_F(ChatInfoControllersTest, LastOwnerRefusalsReachTheScreenAsTheirOutcome) {
  struct Case {
    const char* name;
    bool isGroup;
    QString route;
    std::function<QCoro::Task<QString>(foundation::ProviderContainer&)> call;
    QString outcome;
  };
  const auto channelCall = [](auto op) {
    return [op](foundation::ProviderContainer& container) -> QCoro::Task<QString> {
      auto c = container.read(channelInfoControllerProvider(1).notifier());
      co_return toString(co_await op(*c));
    };
  };
  const auto groupCall = [](auto op) {
    return [op](foundation::ProviderContainer& container) -> QCoro::Task<QString> {
      auto c = container.read(groupInfoControllerProvider(1).notifier());
      co_return toString(co_await op(*c));
    };
  };
  const std::vector<Case> cases = {
      {"channel leave", false, u"DELETE /api/v1/chats/1/participants/7"_s,
       channelCall([](ChannelInfoController& c) { return c.leave(); }), u"ChannelActionOutcome.lastOwner"_s},
      {"channel rename", false, u"PATCH /api/v1/chats/1"_s,
       channelCall([](ChannelInfoController& c) { return c.updateDetails(u"A"_s, u"B"_s); }),
       u"ChannelActionOutcome.lastOwner"_s},
      {"group leave", true, u"DELETE /api/v1/chats/1/participants/7"_s,
       groupCall([](GroupInfoController& c) { return c.leave(); }), u"GroupActionOutcome.lastOwner"_s},
      {"group role change", true, u"PATCH /api/v1/chats/1/participants/7"_s,
       groupCall([](GroupInfoController& c) { return c.changeRole(kMe, GroupRole::member); }),
       u"GroupActionOutcome.lastOwner"_s},
      {"group delete", true, u"DELETE /api/v1/chats/1"_s,
       groupCall([](GroupInfoController& c) { return c.deleteChat(); }), u"GroupActionOutcome.lastOwner"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    watches.clear();
    container.reset();
    routes.clear();
    routes[c.route] = [](auto&) { return refusal(400, "MESSENGER.LAST_OWNER"); };
    if (c.isGroup) {
      group();
    } else {
      channel();
    }
    const int loads = count(u"GET /api/v1/chats/1"_s);
    const int sent = count(c.route);
    // The lambda is kept alive for the whole call.
    auto call = c.call;
    EXPECT_EQ(finish(call(*container)), c.outcome);
    EXPECT_EQ(count(c.route), sent + 1);
    EXPECT_EQ(count(u"GET /api/v1/chats/1"_s), loads);  // a refusal reloads nothing
    EXPECT_FALSE(c.isGroup ? groupState().isBusy : channelState().isBusy);
  }
}

TEST_F(ChatInfoControllersTest, RosterAndChatChangesAndResubscriptionsReloadSilently) {
  struct Case {
    const char* name;
    const char* publication;  // none: a re-subscription
    int reloads;
  };
  const Case cases[] = {{"participant change", R"({"event":"chat.participant"})", 1},
                        {"chat change", R"({"event":"chat.updated"})", 1},
                        {"new message", R"({"event":"message.created","message":{"id":5}})", 0},
                        {"unreadable", "{", 0},
                        {"re-subscription", nullptr, 1}};
  channel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = count(u"GET /api/v1/chats/1"_s);
    if (c.publication) {
      publish(c.publication);
    } else {
      chatResubscribed.add(foundation::CentrifugoSubscribedEvent{});
      settle();
    }
    EXPECT_EQ(count(u"GET /api/v1/chats/1"_s) - before, c.reloads);
    EXPECT_FALSE(channelState().isLoading);
  }
}

TEST_F(ChatInfoControllersTest, AGroupPhotoChangeHoldsBackRealtimeReloadsButInviteWorkDoesNot) {
  uploader->gate.emplace();
  routes[u"POST /api/v1/chats/1/avatar/finalize"_s] = [](auto&) {
    return ok(envelope(chatObject(1, "GROUP")));
  };
  auto controller = group();
  foundation::SharedFuture<GroupActionOutcome> changing(controller->changeAvatar());
  settle();
  ASSERT_TRUE(groupState().isAvatarBusy);
  int before = count(u"GET /api/v1/chats/1"_s);
  publish(R"({"event":"chat.participant"})");
  EXPECT_EQ(count(u"GET /api/v1/chats/1"_s), before);

  uploader->gate->complete();
  settle();
  ASSERT_TRUE(changing.isReady());
  EXPECT_EQ(changing.result(), GroupActionOutcome::success);
  EXPECT_EQ(lastBody(u"POST /api/v1/chats/1/avatar/finalize"_s), foundation::Json({{"mediaUploadId", 900}}));

  routes[u"POST /api/v1/chats/1/invites"_s] = [](auto&) { return invite(3, "tok").withResponseDelay(2s); };
  foundation::SharedFuture<GroupActionOutcome> creating(controller->createInvite(7, std::nullopt, true));
  settle();
  before = count(u"GET /api/v1/chats/1"_s);
  publish(R"({"event":"chat.participant"})");
  EXPECT_EQ(count(u"GET /api/v1/chats/1"_s), before + 1);
  advance(2s);
  ASSERT_TRUE(creating.isReady());
}

TEST_F(ChatInfoControllersTest, InviteLinksAreCreatedOneAtATimeListedAndRevoked) {
  routes[u"POST /api/v1/chats/1/invites"_s] = [](auto&) { return invite(3, "tok").withResponseDelay(2s); };
  routes[u"GET /api/v1/chats/1/invites"_s] = [](auto&) {
    return ok(envelope(foundation::Json::array({inviteSummary(3), inviteSummary(4)})));
  };
  auto controller = group();
  foundation::SharedFuture<GroupActionOutcome> creating(controller->createInvite(7, 10, false));
  settle();
  EXPECT_EQ(finish(controller->revokeInvite(4)), GroupActionOutcome::failure);
  EXPECT_EQ(count(u"DELETE /api/v1/chats/1/invites/4"_s), 0);
  advance(2s);
  ASSERT_TRUE(creating.isReady());
  EXPECT_EQ(creating.result(), GroupActionOutcome::success);
  EXPECT_EQ(lastBody(u"POST /api/v1/chats/1/invites"_s),
            foundation::Json({{"maxUses", 10}, {"unlimitedUses", false}, {"expiresInDays", 7}}));
  settle();
  ASSERT_TRUE(groupState().activeInvite);
  EXPECT_EQ(groupState().activeInvite->token, u"tok"_s);
  ASSERT_EQ(groupState().invites.size(), 2);

  EXPECT_EQ(finish(controller->revokeInvite(4)), GroupActionOutcome::success);
  EXPECT_TRUE(groupState().activeInvite);  // another link
  EXPECT_EQ(finish(controller->revokeInvite(3)), GroupActionOutcome::success);
  EXPECT_FALSE(groupState().activeInvite);
  EXPECT_TRUE(groupState().invites.isEmpty());
  EXPECT_EQ(count(u"GET /api/v1/chats/1/invites"_s), 1);  // a revoke does not list again
}

TEST_F(ChatInfoControllersTest, GroupChangesShowTheServersStateOnlyAfterTheReload) {
  routes[u"POST /api/v1/chats/1/participants"_s] = [](auto&) {
    return ok(envelope({{"addedUserIds", {9}}}));
  };
  auto controller = group();
  const int loads = count(u"GET /api/v1/chats/1/participants"_s);
  EXPECT_EQ(finish(controller->addParticipants({9})), GroupActionOutcome::success);
  EXPECT_EQ(lastBody(u"POST /api/v1/chats/1/participants"_s), foundation::Json({{"userIds", {9}}}));
  EXPECT_EQ(count(u"GET /api/v1/chats/1/participants"_s), loads + 1);

  picker->cancel = true;
  EXPECT_EQ(finish(controller->changeAvatar()), GroupActionOutcome::success);
  EXPECT_TRUE(uploader->uploads.isEmpty());
  EXPECT_FALSE(groupState().isAvatarBusy);

  signedIn = false;
  watches.clear();
  container.reset();
  controller = group();
  const int sent = static_cast<int>(transport->requests().size());
  EXPECT_EQ(finish(controller->leave()), GroupActionOutcome::failure);
  EXPECT_EQ(transport->requests().size(), sent);
}

TEST(GroupInfoStateTest, DerivesPermissionsAndOrdersTheRoster) {
  const auto person = [](qint64 id, const char* first, GroupRole role, QSet<QString> caps = {}) {
    ChatParticipantInfo p;
    p.id = id;
    p.firstName = QString::fromUtf8(first);
    p.role = role;
    p.capabilities = std::move(caps);
    return p;
  };
  GroupInfoState s;
  ChatConversation chat;
  chat.type = api::ChatType::GROUP;
  chat.participants = {person(1, "bob", GroupRole::member), person(2, "Zed", GroupRole::owner),
                       person(3, "guest", GroupRole::externalGuest, {u"MANAGE_PARTICIPANTS"_s}),
                       person(4, "Alice", GroupRole::member), person(5, "Amy", GroupRole::admin)};
  s.conversation = chat;
  EXPECT_FALSE(s.me());
  QStringList order;
  for (const auto& p : s.sortedParticipants()) order.append(p.firstName);
  EXPECT_EQ(order, QStringList({u"Zed"_s, u"Amy"_s, u"Alice"_s, u"bob"_s, u"guest"_s}));

  s.currentUserId = 3;  // a guest allowed to manage participants
  EXPECT_TRUE(s.canManageParticipants());
  EXPECT_FALSE(s.canInvite());
  EXPECT_FALSE(s.canManageInfo());
  s.currentUserId = 5;  // an admin: the role's baseline
  EXPECT_TRUE(s.canInvite());
  EXPECT_TRUE(s.canManageInfo());
  EXPECT_FALSE(s.canManageRoles());
  s.currentUserId = 2;
  EXPECT_TRUE(s.isOwner());
  EXPECT_TRUE(s.canManageRoles());
  EXPECT_TRUE(s.isGroup());
}

}  // namespace
}  // namespace halvoren
