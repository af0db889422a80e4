// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/contacts/contacts_dao.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/di/provider_container.h"
#include "foundation/sql/sql_error.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

// The app shell's tokenizer, as its contract reads: trimmed, lower-cased, ё folded, split, at most 3 tokens.
QStringList tokensOf(const QString& query) {
  QString folded = query.trimmed().toLower();
  folded.replace(u'ё', u'е');
  return folded.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts).mid(0, 3);
}

struct Person {
  QString key;
  QString first;
  std::optional<QString> last;
  qint64 updatedAt = 0;
  std::optional<qint64> userId;
  bool synthetic = false;
};

AppContactsCompanion serverRow(const Person& p) {
  return AppContactsCompanion::insert(p.key, p.first, p.synthetic ? u"WORKSPACE"_s : u"PERSONAL"_s,
                                      {.userId = ColumnValue<qint64>::ofNullable(p.userId),
                                       .lastName = ColumnValue<QString>::ofNullable(p.last),
                                       .isSynthetic = p.synthetic,
                                       .workspaceIdsCsv = u"1"_s,
                                       .updatedAtMs = p.updatedAt});
}

class ContactsDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_unique<ContactsDao>(*db_, &tokensOf);
  }

  template <typename T>
  T await(QCoro::Task<T> task) {
    return runTask(std::move(task));
  }
  void seed(const QList<Person>& people) {
    QList<AppContactsCompanion> rows;
    for (const Person& p : people) rows.append(serverRow(p));
    await(dao_->applyDeltaPage(rows, {}, dao_->ticket()));
  }
  QStringList keys(const QList<ContactEntity>& rows) {
    QStringList out;
    for (const auto& row : rows) out.append(row.localKey);
    return out;
  }
  QStringList liveKeys() { return keys(await(dao_->getAll())); }
  ContactEntity row(const QString& key) {
    auto found = await(dao_->rowByLocalKey(key));
    EXPECT_TRUE(found.has_value()) << key.toStdString();
    return found.value_or(ContactEntity{});
  }

  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<ContactsDao> dao_;
};

TEST_F(ContactsDaoTest, ServerRowOverwritesLocalChangeOnlyWhenNotOlder) {
  struct Case {
    const char* name;
    qint64 incomingUpdatedAt;
    bool overwrites;
  };
  const QList<Case> cases = {
      {"older than the local change", 1000, false},
      {"at the local change", 2000, true},
      {"newer than the local change", 2500, true},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    await(dao_->clearAll());
    seed({{u"p:7"_s, u"Anna"_s, u"Lind"_s, 500}});
    ASSERT_EQ(await(dao_->setFavoriteOptimistic(7, true, 2000)), 1);

    for (bool snapshot : {false, true}) {
      SCOPED_TRACE(snapshot ? "reconcile" : "delta page");
      auto incoming = serverRow({u"p:7"_s, u"Anne"_s, u"Lind"_s, tc.incomingUpdatedAt});
      incoming.isFavorite = false;
      if (snapshot) {
        await(dao_->reconcile({incoming}, dao_->ticket()));
      } else {
        await(dao_->applyDeltaPage({incoming}, {}, dao_->ticket()));
      }
      const ContactEntity stored = row(u"p:7"_s);
      if (tc.overwrites) {
        EXPECT_EQ(stored.firstName, u"Anne"_s);
        EXPECT_FALSE(stored.isFavorite);
        EXPECT_EQ(stored.syncedAtMs, 0);  // the server version ends the protection
      } else {
        EXPECT_EQ(stored.firstName, u"Anna"_s);
        EXPECT_TRUE(stored.isFavorite);
        EXPECT_EQ(stored.syncedAtMs, 2000);
      }
    }
  }
}

TEST_F(ContactsDaoTest, SnapshotKeepsSoftDeletedAndUnconfirmedRows) {
  seed({{u"p:1"_s, u"Anna"_s}, {u"p:2"_s, u"Boris"_s}, {u"p:3"_s, u"Clara"_s}, {u"w:4"_s, u"Dmitri"_s}});
  ASSERT_EQ(await(dao_->softDeleteOptimistic(2, 100)), 1);
  ASSERT_EQ(await(dao_->setFavoriteOptimistic(3, true, 100)), 1);

  await(dao_->reconcile({serverRow({u"p:1"_s, u"Anya"_s})}, dao_->ticket()));
  EXPECT_EQ(liveKeys(),
            (QStringList{u"p:3"_s, u"p:1"_s}));  // the favourite first; w:4 was confirmed and absent
  EXPECT_TRUE(row(u"p:2"_s).isDeleted);          // still there, waiting for the server
  EXPECT_EQ(row(u"p:1"_s).firstName, u"Anya"_s);
  EXPECT_FALSE(await(dao_->rowByLocalKey(u"w:4"_s)).has_value());

  await(dao_->reconcile({}, dao_->ticket()));  // an empty snapshot removes every confirmed, undeleted row
  EXPECT_EQ(liveKeys(), QStringList{u"p:3"_s});
  EXPECT_TRUE(await(dao_->rowByLocalKey(u"p:2"_s)).has_value());
}

TEST_F(ContactsDaoTest, FailedSnapshotLeavesTheMirrorAsItWas) {
  seed({{u"p:1"_s, u"Anna"_s}, {u"p:2"_s, u"Boris"_s}});
  AppContactsCompanion broken;  // no first name: refused before anything is written
  broken.localKey = u"p:9"_s;
  broken.source = u"PERSONAL"_s;
  EXPECT_THROW(await(dao_->reconcile({serverRow({u"p:3"_s, u"Clara"_s}), broken}, dao_->ticket())),
               std::exception);
  EXPECT_EQ(liveKeys(), (QStringList{u"p:1"_s, u"p:2"_s}));
}

TEST_F(ContactsDaoTest, DeltaPageUpsertsThenRemovesEvenBeyondTheBoundValueLimit) {
  seed({{u"p:1"_s, u"Anna"_s}, {u"p:2"_s, u"Boris"_s}, {u"p:3"_s, u"Clara"_s}});
  QStringList removed = {u"p:2"_s};
  for (int i = 0; i < 40000; ++i)
    removed.append(u"p:x"_s + QString::number(i));  // more than SQLite binds at once
  await(dao_->applyDeltaPage({serverRow({u"p:4"_s, u"Dana"_s})}, removed, dao_->ticket()));
  EXPECT_EQ(liveKeys(), (QStringList{u"p:1"_s, u"p:3"_s, u"p:4"_s}));
}

TEST_F(ContactsDaoTest, LiveOrderPutsFavouritesFirstAndSortsNamesIgnoringCase) {
  seed({{u"p:1"_s, u"bella"_s, u"Zorn"_s},
        {u"p:2"_s, u"Anna"_s, u"lind"_s},
        {u"p:3"_s, u"anna"_s, u"Berg"_s},
        {u"p:4"_s, u"Carl"_s},
        {u"p:5"_s, u"Zoe"_s},
        {u"p:6"_s, u"Adam"_s}});
  await(dao_->setFavoriteOptimistic(5, true, 10));
  await(dao_->setFavoriteOptimistic(4, true, 10));
  await(dao_->softDeleteOptimistic(6, 10));

  EXPECT_EQ(liveKeys(), (QStringList{u"p:4"_s, u"p:5"_s, u"p:3"_s, u"p:2"_s, u"p:1"_s}));

  QList<QStringList> seen;
  foundation::Subscription sub =
      dao_->watchAll().listen([&](const QList<ContactEntity>& rows) { seen.append(keys(rows)); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, std::chrono::seconds(10)));
  EXPECT_FALSE(seen.last().contains(u"p:6"_s));
  await(dao_->softDeleteOptimistic(4, 20));
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(seen.last(), (QStringList{u"p:5"_s, u"p:3"_s, u"p:2"_s, u"p:1"_s}));  // gone at once
}

TEST_F(ContactsDaoTest, SearchNeedsEveryWordIgnoringCaseInAnyScript) {
  seed({{u"p:1"_s, u"Анна"_s, u"Петрова"_s},
        {u"p:2"_s, u"Анна"_s, u"Иванова"_s},
        {u"p:3"_s, u"Мария"_s, u"Петрова"_s},
        {u"p:4"_s, u"Пётр"_s, u"Сёмин"_s},
        {u"p:5"_s, u"Анна"_s, u"Петрова-Лейн"_s}});
  await(dao_->softDeleteOptimistic(5, 10));
  struct Case {
    QString query;
    QStringList expected;
  };
  const QList<Case> cases = {
      {u"анна петрова"_s, {u"p:1"_s}},  // both words, each in some column; not the soft-deleted one
      {u"ПЕТРОВА"_s, {u"p:1"_s, u"p:3"_s}},
      {u"петр"_s, {u"p:1"_s, u"p:3"_s, u"p:4"_s}},  // Cyrillic sorts by code point
      {u"пётр сёмин"_s, {u"p:4"_s}},                // ё typed or stored: both sides fold it
      {u"семин"_s, {u"p:4"_s}},
      {u"анна мария"_s, {}},
      {u"   "_s, {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.query.toStdString());
    EXPECT_EQ(keys(await(dao_->searchContacts(tc.query, 20))), tc.expected);
  }
  EXPECT_EQ(await(dao_->searchContacts(u"петрова"_s, 1)).size(), 1);
}

TEST_F(ContactsDaoTest, PatchesFromRealtimeTouchTheRightRows) {
  seed({{u"p:1"_s, u"Anna"_s, u"Lind"_s, 0, 42},
        {u"w:42"_s, u"Anna"_s, u"Lind"_s, 0, 42, true},
        {u"w:43"_s, u"Olga"_s, std::nullopt, 0, 43, true}});

  EXPECT_EQ(await(dao_->updateNameForCoMember(42, u"Ann"_s, std::nullopt)), 1);
  EXPECT_EQ(row(u"w:42"_s).firstName, u"Ann"_s);
  EXPECT_EQ(row(u"w:42"_s).lastName, std::nullopt);
  EXPECT_EQ(row(u"p:1"_s).firstName, u"Anna"_s);  // the personal contact keeps the name the user saved

  EXPECT_EQ(await(dao_->updateAvatarForUser(42, u"https://cdn/a.png"_s)), 2);
  EXPECT_EQ(row(u"p:1"_s).avatarUrl, u"https://cdn/a.png"_s);
  EXPECT_EQ(row(u"w:42"_s).avatarUrl, u"https://cdn/a.png"_s);
  EXPECT_EQ(row(u"w:43"_s).avatarUrl, std::nullopt);

  EXPECT_EQ(await(dao_->softDeleteOptimistic(99, 10)), 0);  // absent keys change nothing
  EXPECT_EQ(await(dao_->setFavoriteOptimistic(99, true, 10)), 0);
  EXPECT_EQ(await(dao_->removeByLocalKey(u"p:1"_s)), 1);
  EXPECT_EQ(await(dao_->clearAll()), 2);
  EXPECT_TRUE(liveKeys().isEmpty());
}

TEST_F(ContactsDaoTest, ReportsRowsOfUnknownWorkspaceProvenance) {
  seed({{u"p:1"_s, u"Anna"_s}});
  EXPECT_FALSE(await(dao_->hasUnknownWorkspaceProvenance()));
  auto legacy = serverRow({u"p:2"_s, u"Boris"_s});
  legacy.workspaceIdsCsv = std::nullopt;
  await(dao_->applyDeltaPage({legacy}, {}, dao_->ticket()));
  EXPECT_TRUE(await(dao_->hasUnknownWorkspaceProvenance()));
}

TEST_F(ContactsDaoTest, ProviderBuildsOnTheLiveDatabaseWithTheShellTokenizer) {
  foundation::ProviderContainer bare({appDatabaseProvider.overrideWithValue(db_)});
  EXPECT_THROW(bare.read(contactsDaoProvider), foundation::ProviderNotImplementedError);

  foundation::ProviderContainer container(
      {appDatabaseProvider.overrideWithValue(db_), searchQueryTokensProvider.overrideWithValue(&tokensOf)});
  seed({{u"p:1"_s, u"Анна"_s, u"Петрова"_s}});
  EXPECT_EQ(keys(await(container.read(contactsDaoProvider)->searchContacts(u"АННА"_s, 20))),
            QStringList{u"p:1"_s});
}

}  // namespace
}  // namespace halvoren
