#include "app/main/credential_store_wiring.h"

#include "app/core/api/api_clients.h"
#include "app/core/api/client_identity_headers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using foundation::FakeSecureStorage;

const AuthTokens kTokens{QStringLiteral("access"), QStringLiteral("refresh"),
                         foundation::DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true),
                         foundation::DateTime::fromMillisecondsSinceEpoch(1'800'000'000'000, true)};

class CredentialDrainTest : public ::testing::Test {
 protected:
  foundation::SharedFuture<bool> drain() {
    return foundation::SharedFuture<bool>(drainCredentialWrites(clock, tokenStore, installId, storage, 3s));
  }

  foundation::FakeClock clock;
  std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
  std::shared_ptr<SecureTokenStore> tokenStore =
      std::make_shared<SecureTokenStore>(storage, nullptr, nullptr);
  std::shared_ptr<InstallId> installId = std::make_shared<InstallId>(storage);
};

TEST_F(CredentialDrainTest, ASaveInFlightAtQuitLandsBeforeTheStoreCloses) {
  storage->hold();  // the keyring is slow to answer
  foundation::SharedFuture<void> saving(tokenStore->save(kTokens));
  foundation::SharedFuture<QString> id(installId->getOrCreate());
  auto drained = drain();
  clock.advance(2s);
  EXPECT_FALSE(drained.isReady());
  storage->release();
  ASSERT_TRUE(foundation::testing::driveUntil(clock, [&] { return drained.isReady(); }));
  EXPECT_TRUE(drained.result());
  EXPECT_EQ(storage->entries.value(QStringLiteral("auth.tokens.v2")),
            SecureTokenStore::encodeRecord(kTokens));
  EXPECT_EQ(storage->entries.value(QStringLiteral("device.install_id")), id.result());
}

TEST_F(CredentialDrainTest, AKeyringThatNeverAnswersIsGivenUpAfterTheLimit) {
  storage->hold();
  foundation::SharedFuture<void> saving(tokenStore->save(kTokens));
  auto drained = drain();
  clock.advance(2999ms);
  EXPECT_FALSE(drained.isReady());
  clock.advance(1ms);
  foundation::drainMicrotasks();
  ASSERT_TRUE(drained.isReady());
  EXPECT_FALSE(drained.result());
  storage->release();  // the keyring answers after all: the save given up on still ends
  foundation::drainMicrotasks();
  EXPECT_TRUE(saving.isReady());
}

TEST_F(CredentialDrainTest, NothingInFlightDrainsAtOnce) {
  auto drained = drain();
  foundation::drainMicrotasks();
  ASSERT_TRUE(drained.isReady());
  EXPECT_TRUE(drained.result());
}

// The install id arrives after start-up gave up waiting for it (a keyring prompt answered late): from then on
// the requests to the configured hosts carry it, and none that leaves them does.
TEST(LateInstallIdTest, ALateIdStaysOnTheConfiguredHosts) {
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  const AppEnvironment env = AppEnvironment::prod;
  const QString version = QStringLiteral("1.4.2+87");
  ApiClients clients = makeApiClients(env, clientIdentityHeaders(version, std::nullopt), transport);
  auto storage = std::make_shared<FakeSecureStorage>();
  storage->hold();
  auto installId = std::make_shared<InstallId>(storage, [] { return QStringLiteral("late-install-id"); });
  foundation::SharedFuture<void> adopted(
      adoptLateInstallId(installId, {clients.api, clients.refresh}, version));
  storage->release();
  ASSERT_TRUE(foundation::testing::driveUntil(clock, [&] { return adopted.isReady(); }));

  const struct {
    QString path;
    QString redirect;  // empty: none
    bool firstCarries;
    bool secondCarries;
  } cases[] = {
      {QStringLiteral("/api/v1/chats"), QString(), true, false},
      {QStringLiteral("/api/v1/files/1"), QStringLiteral("https://files.example.net/1.jpg"), true, false},
      {QStringLiteral("https://link.example.net/preview"), QString(), false, false},
      {QStringLiteral("https://link.example.net/preview"), env.apiBaseUrl() + QStringLiteral("/x"), false,
       false},
  };
  for (const auto& client : {clients.api, clients.refresh}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((c.path + QStringLiteral(" -> ") + c.redirect).toStdString());
      const qsizetype before = transport->requests().size();
      if (!c.redirect.isEmpty()) {
        transport->enqueue(
            foundation::FakeReply::text(302, QString()).withHeader(QStringLiteral("Location"), c.redirect));
      }
      transport->enqueue(foundation::FakeReply::json(200, {{"success", true}}));
      foundation::testing::runTask(clock, client->fetch(client->compose(QStringLiteral("GET"), c.path)));
      const auto& sent = transport->requests();
      ASSERT_EQ(sent.size(), before + (c.redirect.isEmpty() ? 1 : 2));
      const auto carriesId = [](const foundation::TransportRequest& r) {
        return r.headers.value(QStringLiteral("X-Device-Id")) ==
               std::optional(QStringLiteral("late-install-id"));
      };
      EXPECT_EQ(carriesId(sent[before]), c.firstCarries);
      if (!c.redirect.isEmpty()) {
        EXPECT_EQ(carriesId(sent[before + 1]), c.secondCarries);
      }
    }
  }
}

}  // namespace
}  // namespace halvoren
