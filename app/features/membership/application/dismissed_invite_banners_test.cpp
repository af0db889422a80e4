// Dismissed invite banners over a real database: hidden at once, the newest 64 stored per user, nothing
// written without a signed-in user, a broken row reads as nothing dismissed, sign-out's clear removes all.
// ctest-label: realtime (the database runs on its worker thread)
#include "app/features/membership/application/dismissed_invite_banners.h"

#include "app/core/auth/current_user.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::settleDatabase;

class DismissedInviteBannersTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db = openDatabase();
    kv = std::make_shared<KvDao>(db, clock);
  }
  void TearDown() override {
    subscription.cancel();
    container.reset();
    settleDatabase(*db);
    closeDatabase(db);
  }
  void open(std::optional<qint64> userId) {
    subscription.cancel();
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        kvDaoProvider.overrideWithValue(kv),
        currentUserIdProvider.overrideWithValue(userId),
    });
    subscription = container->listen(
        dismissedInviteBannersProvider, [](const auto&, const auto&) {}, true);
  }
  // The list as it stands now, once its first read has finished.
  QStringList shown() {
    foundation::testing::runAsync([c = container.get()]() -> QCoro::Task<QStringList> {
      co_return co_await c->future(dismissedInviteBannersProvider);
    });
    const auto value = container->read(dismissedInviteBannersProvider);
    return value.valueOrNull() ? *value.valueOrNull() : QStringList();
  }
  void dismiss(const QString& key) {
    foundation::testing::runAsync([c = container.get(), key]() -> QCoro::Task<> {
      co_await c->read(dismissedInviteBannersProvider.notifier())->dismiss(key);
    });
  }
  std::optional<QString> row(const QString& key) {
    return foundation::testing::runAsync([k = kv, key]() { return k->getString(key); });
  }
  void setRow(const QString& key, const QString& value) {
    foundation::testing::runAsync([k = kv, key, value]() { return k->setString(key, value); });
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<KvDao> kv;
  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription subscription;
};

TEST_F(DismissedInviteBannersTest, The65thDismissalKeepsTheNewest64StoredAndAllShownUntilRebuilt) {
  open(7);
  EXPECT_TRUE(shown().isEmpty());
  for (int i = 1; i <= 65; ++i) dismiss(u"tok-%1"_s.arg(i));
  EXPECT_EQ(shown().size(), 65) << "the list in memory holds every dismissed banner";
  EXPECT_TRUE(shown().contains(u"tok-1"_s));

  open(7);  // a later start reads what was stored
  const QStringList stored = shown();
  ASSERT_EQ(stored.size(), 64);
  EXPECT_EQ(stored.first(), u"tok-2"_s);
  EXPECT_EQ(stored.last(), u"tok-65"_s);
  EXPECT_TRUE(row(u"invite.banner.dismissed.7"_s).has_value());
  EXPECT_FALSE(row(u"invite.banner.dismissed.8"_s).has_value()) << "another user's row was written";
}

TEST_F(DismissedInviteBannersTest, DismissingWhileSignedOutHidesTheBannerButWritesNothing) {
  open(std::nullopt);
  dismiss(u"tok-1"_s);
  EXPECT_EQ(shown(), QStringList({u"tok-1"_s}));
  settleDatabase(*db);
  EXPECT_FALSE(row(u"invite.banner.dismissed.7"_s).has_value());
  open(std::nullopt);
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(DismissedInviteBannersTest, ABrokenRowShowsEveryBannerAgainAndClearRemovesEveryUsersRow) {
  setRow(u"invite.banner.dismissed.7"_s, u"{\"tok\": 1}"_s);
  setRow(u"invite.banner.dismissed.9"_s, u"[\"tok-9\"]"_s);
  setRow(u"invite.banner.other"_s, u"kept"_s);
  open(7);
  EXPECT_TRUE(shown().isEmpty());

  foundation::testing::runAsync([c = container.get()]() -> QCoro::Task<> {
    co_await c->read(dismissedInviteBannersStoreProvider)->clear();
  });
  EXPECT_FALSE(row(u"invite.banner.dismissed.7"_s).has_value());
  EXPECT_FALSE(row(u"invite.banner.dismissed.9"_s).has_value());
  EXPECT_EQ(row(u"invite.banner.other"_s), u"kept"_s);
}

}  // namespace
}  // namespace halvoren
