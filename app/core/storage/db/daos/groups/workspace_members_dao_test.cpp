// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <algorithm>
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

AppWorkspaceMembersCompanion member(const QString& ws, qint64 userId, const QString& first,
                                    std::optional<QString> last = std::nullopt) {
  return AppWorkspaceMembersCompanion::insert(
      ws, userId, first, u"{\"userId\":%1}"_s.arg(userId),
      {.lastName = ColumnValue<QString>::ofNullable(last), .syncedAtMs = 1000});
}

class WorkspaceMembersDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_unique<WorkspaceMembersDao>(*db_, &tokensOf);
  }
  template <typename T>
  T await(QCoro::Task<T> task) {
    return runTask(std::move(task));
  }
  static QList<qint64> ids(const QList<WorkspaceMemberEntity>& rows) {
    QList<qint64> out;
    for (const auto& r : rows) out.append(r.userId);
    return out;
  }
  QList<qint64> listed(const QString& ws) {
    QList<QList<qint64>> seen;
    foundation::Subscription sub =
        dao_->watchWorkspace(ws).listen([&](const auto& rows) { seen.append(ids(rows)); });
    EXPECT_TRUE(spinUntil([&] { return !seen.isEmpty(); }, std::chrono::seconds(10)));
    return seen.value(0);
  }

  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<WorkspaceMembersDao> dao_;
};

TEST_F(WorkspaceMembersDaoTest, ListOrderIsFirstNameThenLastNameThenUserId) {
  await(dao_->reconcile(u"w"_s,
                        {member(u"w"_s, 5, u"anna"_s, u"Zorn"_s), member(u"w"_s, 4, u"Anna"_s, u"berg"_s),
                         member(u"w"_s, 3, u"Anna"_s), member(u"w"_s, 2, u"Boris"_s, u"Adams"_s),
                         member(u"w"_s, 9, u"anna"_s, u"Berg"_s)},
                        dao_->ticket()));
  // No last name first among the Annas; equal names by user id.
  EXPECT_EQ(listed(u"w"_s), (QList<qint64>{3, 4, 9, 5, 2}));
}

TEST_F(WorkspaceMembersDaoTest, SearchNeedsEveryTokenInEitherNameAndIgnoresAFourthWord) {
  await(dao_->reconcile(u"w"_s,
                        {member(u"w"_s, 1, u"Иван"_s, u"Петров"_s), member(u"w"_s, 2, u"Пётр"_s, u"Иванов"_s),
                         member(u"w"_s, 3, u"Иван"_s, u"Сидоров"_s), member(u"w"_s, 4, u"Олег"_s)},
                        dao_->ticket()));
  await(dao_->reconcile(u"x"_s, {member(u"x"_s, 1, u"Иван"_s, u"Петров"_s)}, dao_->ticket()));
  struct Case {
    QString query;
    QList<qint64> expected;
  };
  const QList<Case> cases = {
      {u"иван петров"_s, {1}},
      {u"ПЕТРОВ ИВАН"_s, {1}},  // either order
      {u"петр"_s, {1, 2}},      // "Пётр" folds to "Петр"; Cyrillic sorts by code point
      {u"иван петров олег"_s, {}},
      {u"иван иван иван олег"_s, {1, 3, 2}},  // the fourth word is ignored
      {u"  "_s, {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.query.toStdString());
    EXPECT_EQ(ids(await(dao_->searchMembers(u"w"_s, tc.query))), tc.expected);
  }

  QList<AppWorkspaceMembersCompanion> many;
  for (int i = 100; i < 125; ++i) many.append(member(u"w"_s, i, u"Мария"_s));
  await(dao_->upsertAll(many, dao_->ticket()));
  EXPECT_EQ(await(dao_->searchMembers(u"w"_s, u"мария"_s)).size(), 20);
}

TEST_F(WorkspaceMembersDaoTest, UpsertAllAddsAndRefreshesThenReconcileRemovesNonMembers) {
  await(
      dao_->reconcile(u"w"_s, {member(u"w"_s, 1, u"Anna"_s), member(u"w"_s, 2, u"Boris"_s)}, dao_->ticket()));
  await(dao_->reconcile(u"x"_s, {member(u"x"_s, 1, u"Anna"_s)}, dao_->ticket()));
  await(dao_->upsertAll({member(u"w"_s, 2, u"Bob"_s), member(u"w"_s, 3, u"Clara"_s)}, dao_->ticket()));
  EXPECT_EQ(listed(u"w"_s), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(await(dao_->searchMembers(u"w"_s, u"bob"_s)).value(0).userId, 2);

  await(dao_->reconcile(u"w"_s, {member(u"w"_s, 1, u"Anna"_s), member(u"w"_s, 2, u"Bob"_s)}, dao_->ticket()));
  EXPECT_EQ(listed(u"w"_s), (QList<qint64>{1, 2}));

  // One row per workspace for a person in several.
  auto all = await(dao_->getAll());
  QStringList keys;
  for (const auto& r : all) keys.append(r.workspaceId + u":"_s + QString::number(r.userId));
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (QStringList{u"w:1"_s, u"w:2"_s, u"x:1"_s}));

  await(dao_->reconcile(u"w"_s, {}, dao_->ticket()));
  EXPECT_TRUE(listed(u"w"_s).isEmpty());
  EXPECT_EQ(listed(u"x"_s), QList<qint64>{1});
  EXPECT_EQ(await(dao_->clearAll()), 1);
}

TEST_F(WorkspaceMembersDaoTest, ProvidersBuildOnTheLiveDatabase) {
  foundation::ProviderContainer container(
      {appDatabaseProvider.overrideWithValue(db_), searchQueryTokensProvider.overrideWithValue(&tokensOf)});
  await(container.read(workspaceMembersDaoProvider)
            ->reconcile(u"w"_s, {member(u"w"_s, 1, u"Ёжик"_s)},
                        container.read(workspaceMembersDaoProvider)->ticket()));
  EXPECT_EQ(ids(await(dao_->searchMembers(u"w"_s, u"ежик"_s))), QList<qint64>{1});
  EXPECT_NE(container.read(smallGroupsDaoProvider), nullptr);
  EXPECT_NE(container.read(ministriesDaoProvider), nullptr);
}

}  // namespace
}  // namespace halvoren
