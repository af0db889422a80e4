// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/media_cache/media_cache_index_repository.h"

#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/media_cache/media_cache_dao.h"

#include "foundation/async/fake_clock.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::DateTime;
using foundation::FakeClock;
using foundation::testing::runAsync;

class MediaCacheIndexTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<MediaCacheDao>(db_);
    index_ = std::make_shared<MediaCacheIndexRepository>(dao_, clock_, [this] { return budget_; });
  }

  // A row written straight through the DAO, with the given length and touched time.
  qint64 seed(const QString& key, std::optional<qint64> length, std::optional<qint64> touched) {
    MediaCacheObjectsCompanion c =
        MediaCacheObjectsCompanion::insert(u"https://cdn/x"_s + key, key, key + u".bin"_s, 0);
    c.length = foundation::ColumnValue<qint64>::ofNullable(length);
    c.touched = foundation::ColumnValue<qint64>::ofNullable(touched);
    return runAsync([&]() { return dao_->insertObject(c); });
  }
  static QStringList keysOf(const QList<MediaCacheObject>& rows) {
    QStringList keys;
    for (const auto& r : rows) keys << r.cacheKey;
    return keys;
  }
  static QStringList keysOf(const QList<CacheEntry>& entries) {
    QStringList keys;
    for (const auto& e : entries) keys << e.key;
    return keys;
  }
  int rowCount() {
    return static_cast<int>(runAsync([&]() { return dao_->getAll(); }).size());
  }

  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  MediaCacheBudget budget_;
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<MediaCacheDao> dao_;
  std::shared_ptr<MediaCacheIndexRepository> index_;
};

TEST_F(MediaCacheIndexTest, OverBytesKeepsTheNewestThatFitAndReturnsFromTheFirstOverflowOn) {
  seed(u"oldest"_s, 100, 1000);
  seed(u"middle"_s, 300, 2000);
  seed(u"newest"_s, 600, 3000);
  struct Case {
    const char* name;
    std::optional<qint64> maxBytes;
    QStringList expected;
  };
  const Case cases[] = {
      {"a total equal to the limit evicts nothing", 1000, {}},
      {"one byte more evicts the oldest row only, whatever its size", 999, {u"oldest"_s}},
      {"from the first overflow on every row", 700, {u"middle"_s, u"oldest"_s}},
      {"no limit", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keysOf(runAsync([&]() { return dao_->objectsOverBytes(c.maxBytes); })), c.expected);
  }
  EXPECT_EQ(runAsync([&]() { return dao_->sumLength(); }), 1000);
}

TEST_F(MediaCacheIndexTest, OverCapacitySkipsTheNewestAndTakesUntouchedRowsFirst) {
  seed(u"never"_s, 1, std::nullopt);
  seed(u"a"_s, 1, 1000);
  seed(u"b"_s, 1, 2000);
  seed(u"c"_s, 1, 3000);
  EXPECT_EQ(keysOf(runAsync([&]() { return dao_->objectsOverCapacity(4); })), QStringList());
  EXPECT_EQ(keysOf(runAsync([&]() { return dao_->objectsOverCapacity(3); })), QStringList{u"never"_s});
  EXPECT_EQ(keysOf(runAsync([&]() { return dao_->objectsOverCapacity(2); })),
            (QStringList{u"a"_s, u"never"_s}));
  EXPECT_EQ(keysOf(runAsync([&]() { return dao_->objectsOlderThan(2000); })), QStringList{u"a"_s})
      << "rows never touched never count as old";
}

TEST_F(MediaCacheIndexTest, CleanupQueriesApplyTheBudgetReadAtEachCall) {
  const qint64 now = clock_->nowMs();
  const qint64 day = 86400LL * 1000;
  seed(u"ancient"_s, 500, now - 40 * day);
  seed(u"week-old"_s, 500, now - 8 * day);
  seed(u"fresh"_s, 500, now);

  budget_.maxBytes = 1000;
  EXPECT_EQ(keysOf(runAsync([&]() { return index_->getObjectsOverCapacity(2); })), QStringList{u"ancient"_s})
      << "named by both queries, listed once";
  budget_.maxBytes = 500;
  EXPECT_EQ(keysOf(runAsync([&]() { return index_->getObjectsOverCapacity(5000); })),
            (QStringList{u"week-old"_s, u"ancient"_s}));

  EXPECT_EQ(keysOf(runAsync([&]() { return index_->getOldObjects(1s); })), QStringList{u"ancient"_s})
      << "the budget's 30 days apply, not the age asked for";
  budget_.ttl = std::chrono::seconds(7 * 86400);
  EXPECT_EQ(keysOf(runAsync([&]() { return index_->getOldObjects(1s); })),
            (QStringList{u"ancient"_s, u"week-old"_s}));
  budget_.ttl = std::nullopt;
  EXPECT_TRUE(runAsync([&]() { return index_->getOldObjects(1s); }).isEmpty());
}

TEST_F(MediaCacheIndexTest, WritesBreakingTheIdContractFailAndWriteNothing) {
  CacheEntry withId{.id = 7, .url = u"u"_s, .key = u"media:1:grid"_s, .relativePath = u"p"_s};
  try {
    runAsync([&]() { return index_->insert(withId); });
    FAIL() << "an insert with an id was accepted";
  } catch (const CacheIndexArgumentError& e) {
    EXPECT_EQ(e.message(), u"Inserted objects shouldn't have an existing id."_s);
  }
  CacheEntry withoutId{.url = u"u"_s, .key = u"media:1:grid"_s, .relativePath = u"p"_s};
  try {
    runAsync([&]() { return index_->update(withoutId); });
    FAIL() << "an update without id was accepted";
  } catch (const CacheIndexArgumentError& e) {
    EXPECT_EQ(e.message(), u"Updated objects should have an existing id."_s);
  }
  EXPECT_EQ(rowCount(), 0);
}

TEST_F(MediaCacheIndexTest, EveryWriteStampsTouchedNowAndRoundTripsTheEntry) {
  CacheEntry entry{.url = u"https://cdn/a.jpg"_s,
                   .key = u"media:42:preview"_s,
                   .relativePath = u"ab12.jpg"_s,
                   .validTill = DateTime::fromMillisecondsSinceEpoch(clock_->nowMs() + 5000),
                   .eTag = u"\"e1\""_s,
                   .length = 1234,
                   .touched = DateTime::fromMillisecondsSinceEpoch(1)};
  CacheEntry inserted = runAsync([&]() { return index_->insert(entry); });
  ASSERT_TRUE(inserted.id.has_value());
  EXPECT_EQ(inserted.touched->millisecondsSinceEpoch(), clock_->nowMs());

  clock_->advance(90s);
  inserted.length = 2000;
  inserted.touched = DateTime::fromMillisecondsSinceEpoch(1);
  EXPECT_EQ(runAsync([&]() { return index_->update(inserted); }), 1);

  auto stored = runAsync([&]() { return index_->get(u"media:42:preview"_s); });
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->id, inserted.id);
  EXPECT_EQ(stored->length, std::optional<qint64>(2000));
  EXPECT_EQ(stored->eTag, entry.eTag);
  EXPECT_EQ(stored->validTill.millisecondsSinceEpoch(), entry.validTill.millisecondsSinceEpoch());
  EXPECT_EQ(stored->touched->millisecondsSinceEpoch(), clock_->nowMs());
  EXPECT_EQ(runAsync([&]() { return index_->get(u"media:42:grid"_s); }), std::nullopt);
}

TEST_F(MediaCacheIndexTest, DeletingAnEmptyListRunsNothing) {
  seed(u"a"_s, 1, 1);
  EXPECT_EQ(runAsync([&]() { return index_->removeAll({}); }), 0);
  EXPECT_EQ(rowCount(), 1);
}

}  // namespace
}  // namespace halvoren
