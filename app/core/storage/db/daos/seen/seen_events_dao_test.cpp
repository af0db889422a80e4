// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/seen/seen_events_dao.h"

#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::SqlConnection;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

class SeenEventsDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    seen_ = std::make_shared<SeenEventsDao>(db_);
  }
  std::optional<int> stateOf(const QString& id) {
    return runAsync([&]() { return seen_->stateOf(id); });
  }
  qint64 createdAt(const QString& id) {
    auto read = [id](SqlConnection& c) {
      return c.select(u"SELECT created_at_ms FROM seen_events WHERE event_id = ?"_s, {id})
          .first()
          .at(0)
          .toInt64();
    };
    return runAsync([&]() { return db_->run(read); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<SeenEventsDao> seen_;
};

TEST_F(SeenEventsDaoTest, AnEventMovesFromReceivedLiveToShownAndNeverBack) {
  EXPECT_EQ(stateOf(u"msg:41"_s), std::nullopt);
  runAsync([&]() { return seen_->markReceivedLive(u"msg:41"_s, 100); });
  runAsync([&]() { return seen_->markReceivedLive(u"msg:41"_s, 150); });  // already there: stays
  EXPECT_EQ(stateOf(u"msg:41"_s), SeenEventsDao::kReceivedLive);
  EXPECT_EQ(createdAt(u"msg:41"_s), 100);

  EXPECT_TRUE(runAsync([&]() { return seen_->markShown(u"msg:41"_s, 200); }));
  EXPECT_EQ(stateOf(u"msg:41"_s), SeenEventsDao::kShown);
  EXPECT_EQ(createdAt(u"msg:41"_s), 200);

  EXPECT_FALSE(runAsync([&]() { return seen_->markShown(u"msg:41"_s, 300); }));
  runAsync([&]() { return seen_->markReceivedLive(u"msg:41"_s, 400); });
  EXPECT_EQ(stateOf(u"msg:41"_s), SeenEventsDao::kShown);
  EXPECT_EQ(createdAt(u"msg:41"_s), 200);
}

TEST_F(SeenEventsDaoTest, OfTwoCallsForOneNewEventExactlyOneWrites) {
  const auto results = runAsync([&]() -> QCoro::Task<QList<bool>> {
    auto first = seen_->markShown(u"msg:7"_s, 10);  // both issued before either finishes
    auto second = seen_->markShown(u"msg:7"_s, 11);
    QList<bool> both;
    both.append(co_await std::move(first));
    both.append(co_await std::move(second));
    co_return both;
  });
  EXPECT_EQ(results, (QList<bool>{true, false}));
  EXPECT_EQ(createdAt(u"msg:7"_s), 10);
}

TEST_F(SeenEventsDaoTest, MarksWrittenTogetherKeepTheRulesOfEachInTheirOrder) {
  runAsync([&]() {
    return seen_->markAll({{u"msg:5"_s, false, 10},
                           {u"msg:5"_s, true, 20},
                           {u"msg:5"_s, false, 30},
                           {u"msg:6"_s, false, 40},
                           {u"msg:6"_s, false, 50}});
  });
  EXPECT_EQ(stateOf(u"msg:5"_s), SeenEventsDao::kShown);
  EXPECT_EQ(createdAt(u"msg:5"_s), 20);
  EXPECT_EQ(stateOf(u"msg:6"_s), SeenEventsDao::kReceivedLive);
  EXPECT_EQ(createdAt(u"msg:6"_s), 40);
}

TEST_F(SeenEventsDaoTest, ClearAllForgetsEveryEvent) {
  runAsync([&]() -> QCoro::Task<> {
    co_await seen_->markReceivedLive(u"msg:1"_s, 1);
    co_await seen_->markShown(u"msg:2"_s, 1);
    co_await seen_->clearAll();
  });
  EXPECT_EQ(stateOf(u"msg:1"_s), std::nullopt);
  EXPECT_EQ(stateOf(u"msg:2"_s), std::nullopt);
}

TEST_F(SeenEventsDaoTest, AWriteStillLandsWhenItsObjectIsReleasedWhileItWaitsForTheWorker) {
  // Fire-and-forget marks can outlive the provider that made the object (a sign-out or a closed window).
  std::vector<QCoro::Task<>> pending;
  for (int i = 0; i < 20; ++i) pending.push_back(seen_->markReceivedLive(u"msg:%1"_s.arg(i), i));
  seen_.reset();
  runAsync([&]() -> QCoro::Task<> {
    for (auto& task : pending) co_await std::move(task);
  });
  seen_ = std::make_shared<SeenEventsDao>(db_);
  EXPECT_EQ(stateOf(u"msg:19"_s), SeenEventsDao::kReceivedLive);
}

class IdeasDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    ideas_ = std::make_shared<IdeasDao>(db_);
  }
  static AppIdeasCompanion idea(qint64 id, qint64 createdAt, QString payload) {
    return AppIdeasCompanion::insert(createdAt, std::move(payload), {.id = id});
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<IdeasDao> ideas_;
};

TEST_F(IdeasDaoTest, WatchAllListsNewestFirstAndFollowsWrites) {
  runAsync([&]() {
    return ideas_->upsertAll({AppIdeasCompanion::insert(100, u"a"_s, {.id = 1, .syncedAtMs = 5}),
                              idea(3, 200, u"c"_s), idea(2, 200, u"b"_s)},
                             ideas_->ticket());
  });
  QList<QList<qint64>> seen;
  auto sub = ideas_->watchAll().listen([&](const QList<IdeaEntity>& rows) {
    QList<qint64> ids;
    for (const auto& row : rows) ids.append(row.id);
    seen.append(ids);
  });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, 10s));
  EXPECT_EQ(seen.last(), (QList<qint64>{3, 2, 1}));

  // An upsert overwrites only what it supplies: the payload of 1 changes, its synced stamp stays.
  runAsync([&]() {
    return ideas_->upsertAll({idea(1, 100, u"a2"_s), idea(4, 300, u"d"_s)}, ideas_->ticket());
  });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 2; }, 10s));
  EXPECT_EQ(seen.last(), (QList<qint64>{4, 3, 2, 1}));
  auto read = [this](SqlConnection& c) { return ideas_->getAllSync(c); };
  const auto rows = runAsync([&]() { return db_->run(read); });
  EXPECT_EQ(rows.last(), (IdeaEntity{.id = 1, .createdAtMs = 100, .payload = u"a2"_s, .syncedAtMs = 5}));

  runAsync([&]() { return ideas_->clearAll(); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 3; }, 10s));
  EXPECT_TRUE(seen.last().isEmpty());
}

}  // namespace
}  // namespace halvoren
