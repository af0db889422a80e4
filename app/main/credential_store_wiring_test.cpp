#include "app/main/credential_store_wiring.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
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

}  // namespace
}  // namespace halvoren
