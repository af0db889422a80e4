// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/songs/song_sets_dao.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

SongSetEntity set(qint64 id, qint64 sortMs, std::optional<bool> canEdit = std::nullopt) {
  return {
      .id = id, .sortMs = sortMs, .payload = u"{\"id\":%1}"_s.arg(id), .canEdit = canEdit, .syncedAtMs = 5};
}

SongSetItemEntity item(qint64 id, qint64 setId, qint64 position = 0) {
  return {.id = id, .setId = setId, .position = position, .payload = u"{\"id\":%1}"_s.arg(id)};
}

class SongSetsDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_unique<SongSetsDao>(*db_);
  }
  template <typename T>
  T await(QCoro::Task<T> task) {
    return runTask(std::move(task));
  }
  QList<qint64> setIds() {
    auto read = [dao = *dao_](SqlConnection& c) { return dao.setsSync(c); };
    QList<qint64> ids;
    for (const auto& row : await(db_->run(read))) ids.append(row.id);
    return ids;
  }
  QList<qint64> itemIds(qint64 setId) {
    QList<qint64> ids;
    for (const auto& row : await(dao_->getItems(setId))) ids.append(row.id);
    return ids;
  }
  // Every set: rows of all sets together, to see that other sets were left alone.
  qint64 itemCount() {
    auto read = [](SqlConnection& c) {
      return c.select(u"SELECT count(*) FROM song_set_items"_s).at(0).at(0).toInt64();
    };
    return await(db_->run(read));
  }

  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<SongSetsDao> dao_;
};

TEST_F(SongSetsDaoTest, ReconcileRemovesUnlistedSetsWithTheirItems) {
  await(dao_->reconcileSets({set(1, 100), set(2, 300), set(3, 200)}, dao_->ticket()));
  await(dao_->upsertItems({item(10, 1), item(11, 2), item(30, 3), item(31, 3)}, dao_->ticket()));
  EXPECT_EQ(setIds(), (QList<qint64>{2, 3, 1}));  // newest first

  await(dao_->reconcileSets({set(1, 100), set(2, 300)}, dao_->ticket()));
  EXPECT_EQ(setIds(), (QList<qint64>{2, 1}));
  EXPECT_TRUE(itemIds(3).isEmpty());
  EXPECT_EQ(itemCount(), 2);

  await(dao_->reconcileSets({}, dao_->ticket()));
  EXPECT_TRUE(setIds().isEmpty());
  EXPECT_EQ(itemCount(), 0);
}

TEST_F(SongSetsDaoTest, SetsOfTheSameDateAreOrderedByIdDescending) {
  await(dao_->reconcileSets({set(4, 100), set(9, 100), set(7, 50)}, dao_->ticket()));
  EXPECT_EQ(setIds(), (QList<qint64>{9, 4, 7}));
}

TEST_F(SongSetsDaoTest, ReplaceDetailTouchesOnlyThatSet) {
  await(dao_->replaceDetail(set(5, 1), {item(10, 5, 0), item(11, 5, 1), item(12, 5, 2)}, dao_->ticket()));
  await(dao_->replaceDetail(set(6, 1), {item(20, 6)}, dao_->ticket()));

  await(dao_->replaceDetail(set(5, 1), {item(11, 5, 0), item(10, 5, 1)}, dao_->ticket()));
  EXPECT_EQ(itemIds(5), (QList<qint64>{11, 10}));
  EXPECT_EQ(itemIds(6), QList<qint64>{20});

  await(dao_->replaceDetail(set(5, 1), {}, dao_->ticket()));
  EXPECT_TRUE(itemIds(5).isEmpty());
  EXPECT_TRUE(await(dao_->getSet(5)).has_value());
  EXPECT_EQ(itemIds(6), QList<qint64>{20});
}

TEST_F(SongSetsDaoTest, ItemsOfEqualPositionAreListedById) {
  await(dao_->upsertItems({item(3, 1, 0), item(2, 1, 0), item(1, 1, 1)}, dao_->ticket()));
  EXPECT_EQ(itemIds(1), (QList<qint64>{2, 3, 1}));
  await(dao_->upsertItem(item(1, 1, -1), dao_->ticket()));  // a local reorder
  EXPECT_EQ(itemIds(1), (QList<qint64>{1, 2, 3}));
  await(dao_->deleteItem(2));
  EXPECT_FALSE(await(dao_->getItem(2)).has_value());
  EXPECT_EQ(await(dao_->getItem(3))->position, 0);
}

TEST_F(SongSetsDaoTest, SetWrittenWithoutEditFlagKeepsTheStoredOne) {
  await(dao_->upsertSet(set(1, 10), dao_->ticket()));
  EXPECT_EQ(await(dao_->getSet(1))->canEdit, std::nullopt);
  await(dao_->upsertSet(set(1, 10, true), dao_->ticket()));
  await(dao_->upsertSet(set(1, 20), dao_->ticket()));
  const auto stored = await(dao_->getSet(1));
  EXPECT_EQ(stored->canEdit, true);
  EXPECT_EQ(stored->sortMs, 20);
  await(dao_->upsertSet(set(1, 20, false), dao_->ticket()));
  EXPECT_EQ(await(dao_->getSet(1))->canEdit, false);
}

TEST_F(SongSetsDaoTest, WatchedSetEmitsOnChangeOnlyAndDeleteSetTakesItsItems) {
  await(dao_->replaceDetail(set(1, 10), {item(10, 1)}, dao_->ticket()));
  QList<std::optional<SongSetEntity>> seen;
  foundation::Subscription sub = dao_->watchSet(1).listen([&](const auto& row) { seen.append(row); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, std::chrono::seconds(10)));

  await(dao_->upsertSet(set(2, 10), dao_->ticket()));  // another set: the watched value is unchanged
  await(dao_->upsertSet(set(1, 30), dao_->ticket()));
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(seen.last()->sortMs, 30);

  await(dao_->deleteSet(1));
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 3; }, std::chrono::seconds(10)));
  EXPECT_EQ(seen.last(), std::nullopt);
  EXPECT_EQ(itemCount(), 0);

  await(dao_->upsertItems({item(1, 2)}, dao_->ticket()));
  await(dao_->clearAll());
  EXPECT_TRUE(setIds().isEmpty());
  EXPECT_EQ(itemCount(), 0);
}

}  // namespace
}  // namespace halvoren
