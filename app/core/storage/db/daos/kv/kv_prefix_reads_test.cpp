// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/kv/kv_prefix_reads.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::SqlConnection;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

class KvPrefixReadsTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, std::make_shared<foundation::FakeClock>());
  }
  void seed(const QList<std::pair<QString, QString>>& rows) {
    for (const auto& row : rows) runAsync([&]() { return kv_->setString(row.first, row.second); });
  }
  QStringList keysUnder(const QString& prefix) {
    auto job = [kv = kv_, prefix](SqlConnection& c) { return kvValuesByPrefixSync(*kv, c, prefix); };
    return runAsync([&]() { return db_->run(job); }).keys();
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
};

TEST_F(KvPrefixReadsTest, ReadsExactlyTheKeysThatStartWithThePrefix) {
  seed({{u"chat.draft.1"_s, u"one"_s},
        {u"chat.draft.10"_s, u"ten"_s},
        {u"chat.draft."_s, u"bare"_s},
        {u"chat.draft"_s, u"no dot"_s},
        {u"chat.draft/1"_s, u"next character"_s},
        {u"chat.drafts.1"_s, u"longer word"_s},
        {u"CHAT.draft.3"_s, u"other case"_s},
        {u"a%b_1"_s, u"wildcards"_s},
        {u"axb_1"_s, u"no wildcards"_s},
        {u"чат.я1"_s, u"Cyrillic"_s},
        {u"чат.\U0001F600x"_s, u"emoji"_s},
        {u"чат.\U0001F601"_s, u"next emoji"_s}});
  struct Case {
    QString prefix;
    QStringList keys;
  };
  const Case cases[] = {
      {u"chat.draft."_s, {u"chat.draft."_s, u"chat.draft.1"_s, u"chat.draft.10"_s}},
      {u"chat.draft.1"_s, {u"chat.draft.1"_s, u"chat.draft.10"_s}},
      {u"a%b_"_s, {u"a%b_1"_s}},
      {u"чат.я"_s, {u"чат.я1"_s}},
      {u"чат.\U0001F600"_s, {u"чат.\U0001F600x"_s}},
      {u"nothing."_s, {}},
      {QString(), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(keysUnder(c.prefix), c.keys) << c.prefix.toStdString();
}

TEST_F(KvPrefixReadsTest, TheWatchFollowsEveryKeyUnderThePrefix) {
  seed({{u"chat.draft.1"_s, u"one"_s}, {u"settings.locale"_s, u"en"_s}});
  QList<QMap<QString, QString>> seen;
  auto sub = watchKvPrefix(kv_, u"chat.draft."_s).listen([&](const QMap<QString, QString>& rows) {
    seen.append(rows);
  });
  ASSERT_TRUE(spinUntil([&] { return !seen.isEmpty(); }, 10s));
  EXPECT_EQ(seen.last(), (QMap<QString, QString>{{u"chat.draft.1"_s, u"one"_s}}));

  runAsync([&]() { return kv_->setString(u"chat.draft.2"_s, u"two"_s); });
  const QMap<QString, QString> both{{u"chat.draft.1"_s, u"one"_s}, {u"chat.draft.2"_s, u"two"_s}};
  ASSERT_TRUE(spinUntil([&] { return seen.last() == both; }, 10s));
  runAsync([&]() { return kv_->remove(u"chat.draft.1"_s); });
  ASSERT_TRUE(spinUntil(
      [&] {
        return seen.last() == QMap<QString, QString>{{u"chat.draft.2"_s, u"two"_s}};
      },
      10s));
}

}  // namespace
}  // namespace halvoren
