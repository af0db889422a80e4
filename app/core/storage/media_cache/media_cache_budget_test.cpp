// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/media_cache/media_cache_budget_controller.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

constexpr std::chrono::seconds days(qint64 n) { return std::chrono::seconds(n * 86400); }

TEST(MediaCacheBudgetParseTest, StoredTextsAsTheSettingsScreenWroteThem) {
  struct Case {
    const char* name;
    QMap<QString, QString> rows;
    MediaCacheBudget expected;
  };
  const MediaCacheBudget defaults;
  const Case cases[] = {
      {"no rows: 1 GiB, 30 days, 30 MiB", {}, MediaCacheBudget{1073741824, days(30), 31457280}},
      {"off lifts the size limit", {{mediaCacheMaxBytesKey, u"off"_s}}, defaults.withMaxBytes(std::nullopt)},
      {"off keeps entries regardless of age",
       {{mediaCacheTtlDaysKey, u"off"_s}},
       defaults.withTtl(std::nullopt)},
      {"off streams every video",
       {{mediaCacheVideoMaxBytesKey, u"off"_s}},
       defaults.withVideoMaxBytes(std::nullopt)},
      {"abc is the default", {{mediaCacheTtlDaysKey, u"abc"_s}}, defaults},
      {"whole days", {{mediaCacheTtlDaysKey, u"7"_s}}, defaults.withTtl(days(7))},
      {"a byte count", {{mediaCacheMaxBytesKey, u"5000000"_s}}, defaults.withMaxBytes(5000000)},
      {"a zero size limit would wipe the cache: default", {{mediaCacheMaxBytesKey, u"0"_s}}, defaults},
      {"a negative size limit: default", {{mediaCacheMaxBytesKey, u"-1"_s}}, defaults},
      {"a zero time to live would wipe the cache: default", {{mediaCacheTtlDaysKey, u"0"_s}}, defaults},
      {"a zero video limit only stops caching videos",
       {{mediaCacheVideoMaxBytesKey, u"0"_s}},
       defaults.withVideoMaxBytes(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mediaCacheBudgetFromKvMap(c.rows), c.expected);
  }
}

class MediaCacheBudgetControllerTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
  }
  QMap<QString, QString> rows() {
    const QStringList keys = mediaCacheBudgetKeys();
    return runAsync([&]() { return kv_->getMany(QSet<QString>(keys.begin(), keys.end())); });
  }
  // A controller whose background load has finished.
  std::shared_ptr<MediaCacheBudgetController> loaded() {
    auto controller = std::make_shared<MediaCacheBudgetController>(kv_);
    // Statements run in issue order and resume the UI thread in that order: once this read is back, the
    // controller's load has been delivered.
    runAsync([&]() { return kv_->getString(u"probe"_s); });
    return controller;
  }

  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
};

TEST_F(MediaCacheBudgetControllerTest, TheStoredBudgetReplacesTheDefaultsOnceLoaded) {
  runAsync([&]() { return kv_->setString(mediaCacheTtlDaysKey, u"7"_s); });
  auto controller = std::make_shared<MediaCacheBudgetController>(kv_);
  EXPECT_EQ(controller->state(), MediaCacheBudget{}) << "defaults until the load completes";
  ASSERT_TRUE(spinUntil([&] { return controller->state().ttl == days(7); }, 5s));
}

TEST_F(MediaCacheBudgetControllerTest, ASetterBeforeTheLoadWins) {
  runAsync([&]() { return kv_->setString(mediaCacheMaxBytesKey, u"off"_s); });
  auto controller = std::make_shared<MediaCacheBudgetController>(kv_);
  runAsync([&]() { return controller->setMaxBytes(2000000); });  // its write follows the load's read
  EXPECT_EQ(controller->state().maxBytes, std::optional<qint64>(2000000));
}

TEST_F(MediaCacheBudgetControllerTest, DefaultsRemoveTheirRowsOffAndOtherValuesAreWritten) {
  auto controller = loaded();
  runAsync([&]() { return controller->setMaxBytes(std::nullopt); });
  runAsync([&]() { return controller->setTtl(days(7) + 20h); });
  runAsync([&]() { return controller->setVideoMaxBytes(1000); });
  EXPECT_EQ(rows(), (QMap<QString, QString>{{mediaCacheMaxBytesKey, u"off"_s},
                                            {mediaCacheTtlDaysKey, u"7"_s},
                                            {mediaCacheVideoMaxBytesKey, u"1000"_s}}));
  EXPECT_EQ(controller->state().ttl, days(7) + 20h) << "memory keeps the exact value";

  runAsync([&]() { return controller->setMaxBytes(1073741824); });
  runAsync([&]() { return controller->setTtl(days(30)); });
  runAsync([&]() { return controller->setVideoMaxBytes(31457280); });
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(controller->state(), MediaCacheBudget{});
}

TEST_F(MediaCacheBudgetControllerTest, ValuesThatWouldWipeTheCacheAreRefused) {
  auto controller = loaded();
  EXPECT_THROW(runAsync([&]() { return controller->setMaxBytes(0); }), MediaCacheBudgetArgumentError);
  EXPECT_THROW(runAsync([&]() { return controller->setTtl(std::chrono::seconds(12 * 3600)); }),
               MediaCacheBudgetArgumentError);
  EXPECT_EQ(controller->state(), MediaCacheBudget{});
  EXPECT_TRUE(rows().isEmpty());
}

}  // namespace
}  // namespace halvoren
