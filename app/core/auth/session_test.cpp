// ctest-label: realtime (the token store answers through the real event loop)
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/auth/jwt_user_id.h"
#include "app/core/platform/secure/secure_token_store.h"

#include <gtest/gtest.h>
#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::ProviderContainer;
using foundation::testing::runAsync;

QString b64url(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
QString jwtWithPayload(const QByteArray& json) {
  return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + b64url(json) + QStringLiteral(".sig");
}

TEST(DecodeUserIdFromJwtTest, ReadsAWholeNumberSubjectAndRejectsEverythingElse) {
  struct Case {
    const char* name;
    std::optional<QString> token;
    std::optional<qint64> id;
  };
  const Case cases[] = {
      {"number", jwtWithPayload(R"({"sub":42})"), 42},
      {"string", jwtWithPayload(R"({"sub":"42"})"), 42},
      {"signed string", jwtWithPayload(R"({"sub":"-7"})"), -7},
      {"padding needed", jwtWithPayload(R"({"sub":1234,"x":"ab"})"), 1234},
      {"fraction", jwtWithPayload(R"({"sub":42.5})"), std::nullopt},
      {"whole number with fraction", jwtWithPayload(R"({"sub":42.0})"), std::nullopt},
      {"exponent", jwtWithPayload(R"({"sub":4e1})"), std::nullopt},
      {"not a number text", jwtWithPayload(R"({"sub":"abc"})"), std::nullopt},
      {"bool", jwtWithPayload(R"({"sub":true})"), std::nullopt},
      {"missing", jwtWithPayload(R"({"uid":42})"), std::nullopt},
      {"beyond 64 bits", jwtWithPayload(R"({"sub":18446744073709551615})"), std::nullopt},
      {"array payload", jwtWithPayload("[42]"), std::nullopt},
      {"number payload", jwtWithPayload("42"), std::nullopt},
      {"not utf-8", QStringLiteral("h.") + b64url("{\"sub\":\"\xff\"}") + QStringLiteral(".s"), std::nullopt},
      {"not base64url", QStringLiteral("h.e30+.s"), std::nullopt},
      {"non-latin payload", QStringLiteral("h.ё.s"), std::nullopt},
      {"two segments", QStringLiteral("a.b"), std::nullopt},
      {"four segments", jwtWithPayload(R"({"sub":42})") + QStringLiteral(".x"), std::nullopt},
      {"empty segments", QStringLiteral(".."), std::nullopt},
      {"no token", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeUserIdFromJwt(c.token), c.id) << c.name;
  }
}

TEST(AuthStateControllerTest, NotifiesOnNewStateObjectsOnlyAndIgnoresLaterInitialChanges) {
  ProviderContainer container({initialAuthStateProvider.overrideWith(
      [](foundation::Ref&) { return AuthState::sessionResolving(); })});
  auto controller = container.read(authStateControllerProvider.notifier());
  EXPECT_EQ(controller->state().kind(), AuthState::Kind::AuthSessionResolving);

  int notified = 0;
  auto subscription = controller->addListener([&](const AuthState&, const AuthState&) { ++notified; });
  controller->setState(AuthState::unauthenticated());
  controller->setState(AuthState::unauthenticated());
  EXPECT_EQ(notified, 1);
  controller->setState(AuthState::authenticated(QStringLiteral("7")));
  controller->setState(AuthState::authenticated(QStringLiteral("7")));
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(controller->state().workspaceId(), QStringLiteral("7"));

  container.invalidate(initialAuthStateProvider);
  EXPECT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Authenticated);
}

AuthTokens tokensFor(const char* payload) {
  return {jwtWithPayload(payload), QStringLiteral("r"), DateTime::fromMillisecondsSinceEpoch(1, true),
          DateTime::fromMillisecondsSinceEpoch(2, true)};
}

TEST(CurrentUserIdTest, FollowsTheStoredTokensThroughSavesAndClear) {
  auto storage = std::make_shared<foundation::FakeSecureStorage>();
  storage->entries[QStringLiteral("auth.tokens.v2")] =
      SecureTokenStore::encodeRecord(tokensFor(R"({"sub":"42"})"));
  auto store = std::make_shared<SecureTokenStore>(storage, nullptr, nullptr);
  ProviderContainer container({tokenStoreProvider.overrideWith(
      [store](foundation::Ref&) -> std::shared_ptr<TokenStore> { return store; })});
  auto userId = [&] {
    return runAsync([&]() -> QCoro::Task<std::optional<qint64>> {
      co_return co_await container.future(currentUserIdProvider);
    });
  };
  auto subscription = container.listen(currentUserIdProvider, [](const auto&, const auto&) {});
  EXPECT_EQ(userId(), 42);

  runAsync([&]() -> QCoro::Task<> { co_await store->save(tokensFor(R"({"sub":77})")); });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return userId() == 77; }, std::chrono::seconds(5)));
  EXPECT_EQ(userId(), 77);

  // A malformed token is no user, never a failure.
  runAsync([&]() -> QCoro::Task<> { co_await store->save(tokensFor(R"({"sub":42.0})")); });
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return userId() == std::nullopt; }, std::chrono::seconds(5)));
  EXPECT_EQ(userId(), std::nullopt);

  runAsync([&]() -> QCoro::Task<> { co_await store->save(tokensFor(R"({"sub":5})")); });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return userId() == 5; }, std::chrono::seconds(5)));
  runAsync([&]() -> QCoro::Task<> { co_await store->clear(); });
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return userId() == std::nullopt; }, std::chrono::seconds(5)));
  EXPECT_EQ(userId(), std::nullopt);
}

}  // namespace
}  // namespace halvoren
