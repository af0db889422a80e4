// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/sql/sql_error.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::SqlConnection;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

class KvDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
  }

  template <typename F>
  auto run(F& job) {
    return runAsync([&]() -> auto{ return db_->run(job); });
  }
  // Every row, key -> (value, updated_at), read behind the DAO's back.
  QMap<QString, std::pair<QString, qint64>> table() {
    auto read = [](SqlConnection& c) { return c.select(u"SELECT key, value, updated_at FROM app_kv"_s); };
    QMap<QString, std::pair<QString, qint64>> rows;
    for (const auto& row : run(read))
      rows.insert(row.at(0).toText(), {row.at(1).toText(), row.at(2).toInt64()});
    return rows;
  }
  void seed(const QList<std::pair<QString, QString>>& rows, qint64 at = 1) {
    for (const auto& [key, value] : rows) {
      auto job = [this, key, value, at](SqlConnection& c) { kv_->setStringSync(c, key, value, at); };
      run(job);
    }
  }

  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
};

TEST_F(KvDaoTest, SetStringOverwritesTheValueAndMovesTheTime) {
  const qint64 first = clock_->nowMs();
  runAsync([&]() -> QCoro::Task<> { co_await kv_->setString(u"settings.locale"_s, u"en"_s); });
  clock_->advance(1500ms);
  runAsync([&]() -> QCoro::Task<> { co_await kv_->setString(u"settings.locale"_s, u"ru"_s); });
  EXPECT_EQ(table(),
            (QMap<QString, std::pair<QString, qint64>>{{u"settings.locale"_s, {u"ru"_s, first + 1500}}}));
  EXPECT_EQ(runAsync([&]() { return kv_->getString(u"settings.locale"_s); }),
            std::optional<QString>(u"ru"_s));
  EXPECT_EQ(runAsync([&]() { return kv_->getString(u"settings.theme_mode"_s); }), std::nullopt);
}

TEST_F(KvDaoTest, RemoveDeletesTheKeyAndToleratesAnAbsentOne) {
  seed({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}});
  runAsync([&]() -> QCoro::Task<> {
    co_await kv_->remove(u"a"_s);
    co_await kv_->remove(u"never"_s);
  });
  EXPECT_EQ(table().keys(), QStringList{u"b"_s});
}

TEST_F(KvDaoTest, GetManyReturnsOnlyThePresentKeys) {
  seed({{u"a"_s, u"1"_s}, {u"z"_s, u"9"_s}});
  EXPECT_EQ(runAsync([&]() {
              return kv_->getMany({u"a"_s, u"b"_s, u"c"_s});
            }),
            (QMap<QString, QString>{{u"a"_s, u"1"_s}}));
  EXPECT_TRUE(runAsync([&]() { return kv_->getMany({}); }).isEmpty());
}

TEST_F(KvDaoTest, GetManyOfNoKeysDoesNotTouchTheDatabase) {
  auto closed = AppDatabase::atFile(options());
  closeDatabase(closed);  // any statement would now fail
  KvDao kv(closed, clock_);
  EXPECT_TRUE(runAsync([&]() { return kv.getMany({}); }).isEmpty());
  EXPECT_NO_THROW(runAsync([&]() { return kv.applyMany({}); }));
}

TEST_F(KvDaoTest, ApplyManyWritesWithOneTimeAndDeletesTheNullKeys) {
  seed({{u"a"_s, u"old"_s}, {u"b"_s, u"2"_s}, {u"keep"_s, u"k"_s}}, 7);
  runAsync([&]() { return kv_->applyMany({{u"a"_s, u"1"_s}, {u"b"_s, std::nullopt}, {u"c"_s, u"x"_s}}); });
  const qint64 now = clock_->nowMs();
  EXPECT_EQ(table(), (QMap<QString, std::pair<QString, qint64>>{
                         {u"a"_s, {u"1"_s, now}}, {u"c"_s, {u"x"_s, now}}, {u"keep"_s, {u"k"_s, 7}}}));
}

TEST_F(KvDaoTest, ApplyManyWithOnlyDeletionsOrOnlyWrites) {
  seed({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}}, 7);
  runAsync([&]() { return kv_->applyMany({{u"a"_s, std::nullopt}, {u"b"_s, std::nullopt}}); });
  EXPECT_EQ(table().keys(), QStringList{u"c"_s});
  runAsync([&]() { return kv_->applyMany({{u"c"_s, u"33"_s}, {u"d"_s, u"4"_s}}); });
  EXPECT_EQ(table().keys(), (QStringList{u"c"_s, u"d"_s}));
  EXPECT_EQ(table().value(u"c"_s).first, u"33"_s);
}

TEST_F(KvDaoTest, AFailureInsideApplyManyLeavesEveryKeyAsItWas) {
  seed({{u"a"_s, u"old"_s}, {u"b"_s, u"2"_s}}, 7);
  // The write of "c" fails after "a" has been written in the same call.
  auto trigger = [](SqlConnection& c) {
    c.execute(
        u"CREATE TRIGGER refuse_c BEFORE INSERT ON app_kv WHEN NEW.key = 'c' "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
  };
  run(trigger);
  const auto before = table();
  EXPECT_THROW(runAsync([&]() {
                 return kv_->applyMany({{u"a"_s, u"1"_s}, {u"b"_s, std::nullopt}, {u"c"_s, u"x"_s}});
               }),
               foundation::SqlError);
  EXPECT_EQ(table(), before);

  // Inside a caller's transaction the failed call undoes only its own part when the caller goes on.
  auto composed = [this](SqlConnection& c) {
    c.transaction([&] {
      kv_->setStringSync(c, u"outer"_s, u"o"_s, 9);
      try {
        kv_->applyManySync(c, {{u"a"_s, u"1"_s}, {u"c"_s, u"x"_s}}, 9);
      } catch (const foundation::SqlError&) {
      }
    });
  };
  run(composed);
  auto expected = before;
  expected.insert(u"outer"_s, {u"o"_s, 9});
  EXPECT_EQ(table(), expected);
}

TEST_F(KvDaoTest, RemoveByPrefixDeletesOnlyTheKeysThatStartWithIt) {
  seed({{u"invite.banner.dismissed.17"_s, u"1"_s},
        {u"invite.banner.dismissed.9"_s, u"1"_s},
        {u"invite.banner.dismissed."_s, u"1"_s},
        {u"invite.banner.dismissed"_s, u"1"_s},
        {u"invite.banner.dismissedX17"_s, u"1"_s},
        {u"invite.banner.dismissed/1"_s, u"1"_s},
        {u"INVITE.banner.dismissed.3"_s, u"1"_s},
        {u"notif.shown.5"_s, u"1"_s}});
  runAsync([&]() { return kv_->removeByPrefix(u"invite.banner.dismissed."_s); });
  EXPECT_EQ(table().keys(), (QStringList{u"INVITE.banner.dismissed.3"_s, u"invite.banner.dismissed"_s,
                                         u"invite.banner.dismissed/1"_s, u"invite.banner.dismissedX17"_s,
                                         u"notif.shown.5"_s}));
}

TEST_F(KvDaoTest, RemoveByPrefixTreatsLikeWildcardsAndOtherScriptsLiterally) {
  seed({{u"a%b_1"_s, u"1"_s},
        {u"axb_1"_s, u"1"_s},
        {u"a%bx1"_s, u"1"_s},
        {u"чат.я1"_s, u"1"_s},
        {u"чат.я"_s, u"1"_s},
        {u"чат.ё"_s, u"1"_s},
        {u"чат.\U0001F600x"_s, u"1"_s},
        {u"чат.\U0001F601"_s, u"1"_s}});
  runAsync([&]() -> QCoro::Task<> {
    co_await kv_->removeByPrefix(u"a%b_"_s);
    co_await kv_->removeByPrefix(u"чат.я"_s);
    co_await kv_->removeByPrefix(u"чат.\U0001F600"_s);
    co_await kv_->removeByPrefix(QString());  // deletes nothing
  });
  EXPECT_EQ(table().keys(), (QStringList{u"a%bx1"_s, u"axb_1"_s, u"чат.ё"_s, u"чат.\U0001F601"_s}));
}

TEST_F(KvDaoTest, ClearAllEmptiesTheTable) {
  seed({{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}});
  runAsync([&]() { return kv_->clearAll(); });
  EXPECT_TRUE(table().isEmpty());
  EXPECT_EQ(runAsync([&]() { return kv_->getString(u"a"_s); }), std::nullopt);
}

TEST_F(KvDaoTest, WatchStringFollowsTheKey) {
  seed({{u"settings.locale"_s, u"en"_s}});
  QList<std::optional<QString>> seen;
  auto sub =
      kv_->watchString(u"settings.locale"_s).listen([&](const std::optional<QString>& v) { seen.append(v); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, 10s));
  EXPECT_EQ(seen.last(), std::optional<QString>(u"en"_s));

  runAsync([&]() { return kv_->setString(u"settings.locale"_s, u"ru"_s); });
  ASSERT_TRUE(spinUntil([&] { return seen.last() == std::optional<QString>(u"ru"_s); }, 10s));
  runAsync([&]() { return kv_->remove(u"settings.locale"_s); });
  ASSERT_TRUE(spinUntil([&] { return seen.last() == std::nullopt; }, 10s));
  EXPECT_EQ(seen.first(), std::optional<QString>(u"en"_s));
}

}  // namespace
}  // namespace halvoren
