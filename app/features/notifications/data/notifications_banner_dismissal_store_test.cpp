// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/notifications/data/notifications_banner_dismissal_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::testing::runAsync;

class NotificationsBannerDismissalStoreTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, std::make_shared<foundation::FakeClock>());
    store_ = std::make_shared<NotificationsBannerDismissalStore>(kv_);
  }
  std::optional<DateTime> readWith(const std::optional<QString>& stored) {
    if (stored) {
      runAsync([&]() { return kv_->setString(notificationsBannerDismissedAtKey, *stored); });
    } else {
      runAsync([&]() { return kv_->remove(notificationsBannerDismissedAtKey); });
    }
    return runAsync([&]() { return store_->read(); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<NotificationsBannerDismissalStore> store_;
};

TEST_F(NotificationsBannerDismissalStoreTest, ReadsOnlyDateTimesAsUtcAndWritesUtcText) {
  EXPECT_EQ(readWith(std::nullopt), std::nullopt);
  EXPECT_EQ(readWith(u""_s), std::nullopt);
  EXPECT_EQ(readWith(u"yesterday"_s), std::nullopt);
  const auto parsed = readWith(u"2026-01-08T12:00:00+03:00"_s);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_TRUE(parsed->isUtc());
  EXPECT_EQ(*parsed, DateTime::utc(2026, 1, 8, 9));

  runAsync([&]() { return store_->write(DateTime::utc(2026, 2, 1, 10, 30)); });
  EXPECT_EQ(runAsync([&]() { return kv_->getString(notificationsBannerDismissedAtKey); }),
            std::optional<QString>(u"2026-02-01T10:30:00.000Z"_s));
}

}  // namespace
}  // namespace halvoren
