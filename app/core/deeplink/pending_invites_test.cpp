#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/deeplink/pending_workspace_invite_token.h"

#include "app/core/api/api_test_support.h"
#include "app/core/platform/secure/secure_token_store.h"

#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_secure_storage.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::ProviderContainer;
using foundation::testing::runAsync;

Json invite(qint64 workspaceId, const char* token) {
  return {{"recipientId", 5},      {"token", token},           {"workspaceId", workspaceId},
          {"workspaceSlug", "ws"}, {"workspaceName", "Grace"}, {"expiresAt", "2030-01-01T00:00:00Z"}};
}
FakeReply invitesReply(Json invites) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"invites", std::move(invites)}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "q"}}}});
}
QString jwtFor(const char* payload) {
  return u"h."_s +
         QString::fromLatin1(
             QByteArray(payload).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
         u".s"_s;
}

class PendingInvitesTest : public testing::ApiClientFixture {
 protected:
  std::optional<QString> firstToken() {
    PendingInviteDiscovery discovery(client);
    return runAsync(
        clock, [&]() -> QCoro::Task<std::optional<QString>> { co_return co_await discovery.firstToken(); });
  }
};

TEST_F(PendingInvitesTest, TheFirstInviteInTheServersOrderGivesTheToken) {
  transport->enqueue(invitesReply(Json::array({invite(9, "tok-9"), invite(3, "tok-3")})));
  EXPECT_EQ(firstToken(), u"tok-9"_s);
  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(transport->requests()[0].method, QByteArray("GET"));
  EXPECT_TRUE(transport->requests()[0].url.toString().endsWith(u"/api/v1/users/me/workspace-invites"_s));
}

TEST_F(PendingInvitesTest, EveryFailureReadsAsNoInvites) {
  const std::vector<std::pair<const char*, FakeReply>> cases = {
      {"no connection", FakeReply::fail(HttpErrorKind::connectionError)},
      {"server error", errorReply(500, "SYSTEM.ERROR")},
      {"undecodable reply", FakeReply::json(200, {{"success", true}, {"data", {{"invites", 3}}}})},
      {"empty list", invitesReply(Json::array())},
  };
  for (const auto& [name, reply] : cases) {
    transport->enqueue(reply);
    EXPECT_EQ(firstToken(), std::nullopt) << name;
  }
}

TEST(PendingWorkspaceInviteTokenTest, IsDroppedWhenTheSessionEndsAndKeptOtherwise) {
  ProviderContainer container;
  auto holder = container.read(pendingWorkspaceInviteTokenProvider.notifier());
  auto session = container.read(authStateControllerProvider.notifier());
  holder->setState(u"inv"_s);
  session->setState(AuthState::authenticatedNoWorkspace());
  session->setState(AuthState::authenticated(u"4"_s));
  EXPECT_EQ(container.read(pendingWorkspaceInviteTokenProvider), u"inv"_s);
  session->setState(AuthState::unauthenticated());
  EXPECT_EQ(container.read(pendingWorkspaceInviteTokenProvider), std::nullopt);
}

TEST_F(PendingInvitesTest, TheListsWaitForASignedInUserAndAskNothingWithoutOne) {
  auto storage = std::make_shared<foundation::FakeSecureStorage>();
  auto store = std::make_shared<SecureTokenStore>(storage, nullptr, nullptr);
  ProviderContainer container({
      tokenStoreProvider.overrideWith(
          [store](foundation::Ref&) -> std::shared_ptr<TokenStore> { return store; }),
      apiClientProvider.overrideWithValue(client),
  });
  auto list = [&] {
    return runAsync(clock, [&]() -> QCoro::Task<QList<api::MyWorkspaceInviteResponse>> {
      co_return co_await container.future(pendingInvitesListProvider);
    });
  };
  auto home = [&] {
    return runAsync(clock, [&]() -> QCoro::Task<std::optional<api::MyWorkspaceInviteResponse>> {
      co_return co_await container.future(homePendingInviteProvider);
    });
  };
  EXPECT_TRUE(list().isEmpty());
  EXPECT_EQ(home(), std::nullopt);
  EXPECT_TRUE(transport->requests().isEmpty());

  const AuthTokens tokens{jwtFor(R"({"sub":5})"), u"r"_s, {}, {}};
  runAsync(clock, [&]() -> QCoro::Task<> { co_await store->save(tokens); });
  transport->setResponder([](const foundation::TransportRequest&) {
    return invitesReply(Json::array({invite(9, "tok-9"), invite(3, "tok-3")}));
  });
  container.invalidate(pendingInvitesListProvider);
  container.invalidate(homePendingInviteProvider);
  EXPECT_EQ(list().size(), 2);
  auto first = home();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->token, u"tok-9"_s);
}

}  // namespace
}  // namespace halvoren
