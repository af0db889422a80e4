// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/manage/accept_invite_controller.h"
#include "app/features/chat/application/manage/available_channels_controller.h"
#include "app/features/chat/application/manage/invite_preview_provider.h"
#include "app/features/chat/application/manage/manage_test_support.h"
#include "app/features/chat/data/chat_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::ManageTestBase;

class InviteAndCatalogueTest : public ManageTestBase {
 protected:
  static const inline QString kCatalogue = u"GET /api/v1/chats/available-channels"_s;
  static foundation::Json item(qint64 id, const char* name) {
    return {{"id", id}, {"name", name}, {"chatType", "CHANNEL"}, {"selfJoin", true}, {"joined", false}};
  }
};

TEST_F(InviteAndCatalogueTest, WithoutANumericActiveWorkspaceTheCatalogueIsEmptyAndNothingIsAsked) {
  for (const char* stored : {static_cast<const char*>(nullptr), "x12"}) {
    SCOPED_TRACE(stored ? stored : "nothing stored");
    watches.clear();
    container.reset();
    if (stored) storeWorkspace(QString::fromUtf8(stored));
    watch(availableChannelsControllerProvider);
    const auto value = container->read(availableChannelsControllerProvider);
    ASSERT_TRUE(value.hasValue());
    EXPECT_TRUE(value.value()->isEmpty());
    EXPECT_EQ(count(kCatalogue), 0);
  }
}

TEST_F(InviteAndCatalogueTest, JoiningMarksTheEntryAndRefreshesTheChatList) {
  storeWorkspace(u"11"_s);
  routes[kCatalogue] = [](auto&) {
    return ok(envelope({{"channels", foundation::Json::array({item(5, "News"), item(6, "Youth")})}}));
  };
  routes[u"POST /api/v1/chats/6/subscribe"_s] = [](auto&) { return ok(envelope(chatObject(6, "CHANNEL"))); };
  watch(availableChannelsControllerProvider);
  auto catalogue = container->read(availableChannelsControllerProvider.notifier());
  EXPECT_EQ(finish(catalogue->join(6)), 6);
  const auto list = *container->read(availableChannelsControllerProvider).value();
  ASSERT_EQ(list.size(), 2);
  EXPECT_FALSE(list[0].joined);
  EXPECT_TRUE(list[1].joined);
  EXPECT_EQ(*listRefreshes, 1);

  routes[u"POST /api/v1/chats/5/subscribe"_s] = [](auto&) {
    return refusal(403, "CHANNEL.NOT_SUBSCRIBABLE");
  };
  EXPECT_THROW(finish(catalogue->join(5)), ChatException);
  EXPECT_FALSE(container->read(availableChannelsControllerProvider).value()->at(0).joined);
  EXPECT_EQ(*listRefreshes, 1);
}

TEST_F(InviteAndCatalogueTest, AcceptingStoresTheFailureThrowsItAndMayBeTriedAgain) {
  const QString accept = u"POST /api/v1/chats/invites/tok/accept"_s;
  routes[accept] = [](auto&) { return refusal(410, "MESSENGER.INVITE_EXPIRED"); };
  watch(acceptInviteControllerProvider);
  auto controller = container->read(acceptInviteControllerProvider.notifier());
  try {
    finish(controller->accept(std::nullopt, std::nullopt, u"tok"_s));
    ADD_FAILURE() << "an expired invite was accepted";
  } catch (const ChatException& e) {
    EXPECT_EQ(e.reason(), ChatErrorReason::inviteExpired);
  }
  EXPECT_TRUE(container->read(acceptInviteControllerProvider).hasError());
  EXPECT_EQ(lastBody(accept), foundation::Json::object());  // no consent: an empty object
  EXPECT_EQ(*listRefreshes, 0);

  routes[accept] = [](auto&) {
    return ok(envelope({{"chat", chatObject(12, "GROUP")}, {"role", "MEMBER"}}))
        .withResponseDelay(std::chrono::seconds(1));
  };
  foundation::SharedFuture<InviteAcceptOutcome> joining(controller->accept(u"h1"_s, u"v2"_s, u"tok"_s));
  settle();
  EXPECT_TRUE(container->read(acceptInviteControllerProvider).isLoading());
  advance(std::chrono::seconds(1));
  ASSERT_TRUE(joining.isReady());
  EXPECT_EQ(joining.result().conversation.id, 12);
  EXPECT_EQ(lastBody(accept), foundation::Json({{"consentVersion", "v2"}, {"consentHash", "h1"}}));
  const auto value = container->read(acceptInviteControllerProvider);
  ASSERT_TRUE(value.hasValue() && *value.value());
  EXPECT_EQ((*value.value())->conversation.id, 12);
  EXPECT_EQ(*listRefreshes, 1);
}

TEST_F(InviteAndCatalogueTest, ThePreviewOfATokenIsItsValueAndARefusalItsError) {
  routes[u"GET /api/v1/public/chat-invites/good"_s] = [](auto&) {
    return ok(
        envelope({{"status", "ACTIVE"}, {"chatName", "Choir"}, {"expiresAt", "2026-02-01T00:00:00.000Z"}}));
  };
  routes[u"GET /api/v1/public/chat-invites/gone"_s] = [](auto&) {
    return refusal(404, "MESSENGER.INVITE_NOT_FOUND");
  };
  watch(invitePreviewProvider(u"good"_s));
  watch(invitePreviewProvider(u"gone"_s));
  const auto good = container->read(invitePreviewProvider(u"good"_s));
  ASSERT_TRUE(good.hasValue());
  EXPECT_EQ(good.value()->chatName, u"Choir"_s);
  const auto gone = container->read(invitePreviewProvider(u"gone"_s));
  ASSERT_TRUE(gone.hasError());
  try {
    std::rethrow_exception(gone.error());
  } catch (const ChatException& e) {
    EXPECT_EQ(e.reason(), ChatErrorReason::inviteNotFound);
  }
}

}  // namespace
}  // namespace halvoren
