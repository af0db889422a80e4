// ctest-label: realtime (the local database answers from its own thread)
// Small groups and ministries share one design; every case runs against both DAOs.
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

struct SmallGroups {
  using Dao = SmallGroupsDao;
  using Companion = AppSmallGroupsCompanion;
  static QCoro::Task<QList<SmallGroupEntity>> search(const Dao& dao, QString ws, QString q) {
    return dao.searchGroups(std::move(ws), std::move(q));
  }
};
struct Ministries {
  using Dao = MinistriesDao;
  using Companion = AppMinistriesCompanion;
  static QCoro::Task<QList<MinistryEntity>> search(const Dao& dao, QString ws, QString q) {
    return dao.searchMinistries(std::move(ws), std::move(q));
  }
};

template <typename Kind>
class WorkspaceListTest : public testing::DbTestBase {
 protected:
  using Companion = typename Kind::Companion;
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_unique<typename Kind::Dao>(*db_);
  }
  template <typename T>
  T await(QCoro::Task<T> task) {
    return runTask(std::move(task));
  }
  static Companion row(const QString& ws, qint64 id, const QString& name, bool pinned = false) {
    return Companion::insert(ws, id, name, u"{\"id\":%1}"_s.arg(id),
                             {.isPinned = pinned, .syncedAtMs = 1000});
  }
  template <typename Rows>
  static QList<qint64> ids(const Rows& rows) {
    QList<qint64> out;
    for (const auto& r : rows) out.append(r.id);
    return out;
  }
  QList<qint64> listed(const QString& ws) {
    QList<QList<qint64>> seen;
    foundation::Subscription sub =
        dao_->watchWorkspace(ws).listen([&](const auto& rows) { seen.append(ids(rows)); });
    EXPECT_TRUE(spinUntil([&] { return !seen.isEmpty(); }, std::chrono::seconds(10)));
    return seen.value(0);
  }
  QList<qint64> found(const QString& ws, const QString& query) {
    return ids(await(Kind::search(*dao_, ws, query)));
  }

  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<typename Kind::Dao> dao_;
};

using Kinds = ::testing::Types<SmallGroups, Ministries>;
TYPED_TEST_SUITE(WorkspaceListTest, Kinds);

TYPED_TEST(WorkspaceListTest, ReconcileReplacesOneWorkspaceInOneGo) {
  this->await(this->dao_->reconcile(u"w1"_s,
                                    {this->row(u"w1"_s, 1, u"Alpha"_s), this->row(u"w1"_s, 2, u"Beta"_s),
                                     this->row(u"w1"_s, 3, u"Gamma"_s)},
                                    this->dao_->ticket()));
  this->await(this->dao_->reconcile(u"w2"_s, {this->row(u"w2"_s, 1, u"Other"_s)}, this->dao_->ticket()));

  this->await(this->dao_->reconcile(u"w1"_s,
                                    {this->row(u"w1"_s, 2, u"Beta 2"_s), this->row(u"w1"_s, 4, u"Delta"_s)},
                                    this->dao_->ticket()));
  EXPECT_EQ(this->listed(u"w1"_s), (QList<qint64>{2, 4}));  // 1 and 3 no longer listed by the server
  EXPECT_EQ(this->listed(u"w2"_s), QList<qint64>{1});

  // A row naming another workspace is written into the one being reconciled.
  this->await(this->dao_->reconcile(u"w1"_s, {this->row(u"w2"_s, 9, u"Stray"_s)}, this->dao_->ticket()));
  EXPECT_EQ(this->listed(u"w1"_s), QList<qint64>{9});
  EXPECT_EQ(this->listed(u"w2"_s), QList<qint64>{1});

  this->await(this->dao_->reconcile(u"w1"_s, {}, this->dao_->ticket()));
  EXPECT_TRUE(this->listed(u"w1"_s).isEmpty());
  EXPECT_EQ(this->listed(u"w2"_s), QList<qint64>{1});
}

TYPED_TEST(WorkspaceListTest, FailedReconcileKeepsThePreviousList) {
  this->await(this->dao_->reconcile(u"w1"_s, {this->row(u"w1"_s, 1, u"Alpha"_s)}, this->dao_->ticket()));
  typename TestFixture::Companion broken;  // no name and no payload: refused
  broken.id = 5;
  EXPECT_THROW(this->await(this->dao_->reconcile(u"w1"_s, {this->row(u"w1"_s, 2, u"Beta"_s), broken},
                                                 this->dao_->ticket())),
               std::exception);
  EXPECT_EQ(this->listed(u"w1"_s), QList<qint64>{1});
}

TYPED_TEST(WorkspaceListTest, PinnedFirstThenNameIgnoringCaseThenId) {
  this->await(this->dao_->reconcile(
      u"w"_s,
      {this->row(u"w"_s, 1, u"zeta"_s), this->row(u"w"_s, 2, u"Youth"_s, true),
       this->row(u"w"_s, 5, u"alpha"_s), this->row(u"w"_s, 3, u"Alpha"_s), this->row(u"w"_s, 4, u"Beta"_s)},
      this->dao_->ticket()));
  EXPECT_EQ(this->listed(u"w"_s), (QList<qint64>{2, 3, 5, 4, 1}));
}

TYPED_TEST(WorkspaceListTest, SearchFindsNamesIgnoringCaseUpTo20) {
  QList<typename TestFixture::Companion> rows;
  for (int i = 1; i <= 21; ++i)
    rows.append(this->row(u"w"_s, i, u"домашняя группа %1"_s.arg(i, 2, 10, QLatin1Char('0'))));
  rows.append(this->row(u"w"_s, 50, u"Worship"_s));
  this->await(this->dao_->reconcile(u"w"_s, rows, this->dao_->ticket()));
  this->await(this->dao_->reconcile(u"other"_s, {this->row(u"other"_s, 60, u"Worship team"_s)},
                                    this->dao_->ticket()));

  EXPECT_EQ(this->found(u"w"_s, u"ДОМАШНЯЯ"_s).size(), 20);  // the 21st match is not returned
  EXPECT_EQ(this->found(u"w"_s, u"  WORSHIP "_s), QList<qint64>{50});
  EXPECT_TRUE(this->found(u"w"_s, u"   "_s).isEmpty());
  EXPECT_TRUE(this->found(u"w"_s, u"team"_s).isEmpty());  // other workspaces stay out

  this->await(this->dao_->clearAll());
  EXPECT_TRUE(this->listed(u"other"_s).isEmpty());
}

class MinistriesDaoTest : public testing::DbTestBase {};

TEST_F(MinistriesDaoTest, GetWorkspaceReadsTheListOnce) {
  auto db = openDatabase();
  MinistriesDao dao(*db);
  runTask(dao.reconcile(u"w"_s,
                        {AppMinistriesCompanion::insert(u"w"_s, 2, u"B"_s, u"{}"_s),
                         AppMinistriesCompanion::insert(u"w"_s, 1, u"a"_s, u"{}"_s)},
                        dao.ticket()));
  const auto rows = runTask(dao.getWorkspace(u"w"_s));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[0].payload, u"{}"_s);
}

}  // namespace
}  // namespace halvoren
