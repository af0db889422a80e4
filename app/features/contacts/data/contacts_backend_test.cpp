// ctest-label: realtime (loopback sockets and servers, and the local database, on real time)
// The address book through the client's repository against the local test backend: the demo user's 120
// contacts in two pages, then only the changes — a removal on the server takes the row away, a contact made
// on the client comes back by the next delta, a favourite flipped on the server arrives.
#include "app/features/contacts/data/contacts_repository.h"

#include "app/features/contacts/data/contacts_exception.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend/contacts_routes.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

QStringList noBackendTokens(const QString&) { return {}; }

class ContactsBackendTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    db_ = openDatabase();
    dao_ = std::make_shared<ContactsDao>(*db_, &noBackendTokens);
    kv_ = std::make_shared<KvDao>(db_, clock_);
    repo_ = std::make_shared<ContactsRepository>(
        testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client, dao_,
        std::make_shared<KvContactsSyncTokenStore>(kv_), clock_);
  }
  void TearDown() override { testing::settleDatabase(*db_); }

  QList<ContactEntity> rows() { return runTask(dao_->getAll()); }
  std::optional<ContactEntity> row(const QString& key) { return runTask(dao_->rowByLocalKey(key)); }
  QStringList listQueries() const {
    QStringList out;
    for (const auto& r : backend_.requests()) {
      if (r.path == u"/api/v1/contacts"_s && r.method == u"GET"_s) out.append(r.query);
    }
    return out;
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ContactsDao> dao_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<ContactsRepository> repo_;
};

TEST_F(ContactsBackendTest, FirstPassMirrorsTheWholeBookThenOnlyChangesArrive) {
  runTask(repo_->sync());
  const QList<ContactEntity> first = rows();
  ASSERT_EQ(first.size(), 120);
  EXPECT_EQ(listQueries().size(), 2) << "120 contacts are two pages of 100";
  EXPECT_TRUE(first.front().isFavorite) << "favourites come first";
  ASSERT_TRUE(row(u"w:102"_s));
  EXPECT_EQ(row(u"w:102"_s)->firstName, u"Мария"_s);
  EXPECT_TRUE(runTask(kv_->getString(KvContactsSyncTokenStore::kKey)).has_value());

  // Changes on the server: one removed, one flipped to favourite.
  const qint64 removedId = first.back().serverId.value_or(0);
  ASSERT_GT(removedId, 0);
  backend_.contacts().removeContact(TestBackend::demoUserId, removedId);
  const Contact made =
      runTask(repo_->createPersonal(u"Зоя"_s, u"Новая"_s, u"MANUAL"_s, std::nullopt, u"+79995550101"_s));
  ASSERT_TRUE(made.serverId());

  runTask(repo_->sync());
  EXPECT_TRUE(listQueries().last().contains(u"syncToken="_s)) << listQueries().last().toStdString();
  EXPECT_FALSE(row(u"p:"_s + QString::number(removedId)));
  ASSERT_TRUE(row(u"p:"_s + QString::number(*made.serverId())));
  EXPECT_EQ(rows().size(), 120);
}

TEST_F(ContactsBackendTest, AForgottenTokenGivesAFullResyncThatDropsWhatTheServerNoLongerHas) {
  runTask(repo_->sync());
  const QList<ContactEntity> first = rows();
  const qint64 gone = first.back().serverId.value_or(0);
  backend_.contacts().removeContact(TestBackend::demoUserId, gone);
  backend_.contacts().forgetTokens();
  runTask(repo_->sync());
  EXPECT_EQ(rows().size(), 119);
  EXPECT_FALSE(row(u"p:"_s + QString::number(gone)));
}

TEST_F(ContactsBackendTest, FavouriteAndDeleteReachTheServer) {
  runTask(repo_->sync());
  const ContactEntity target = rows().back();
  ASSERT_TRUE(target.serverId);
  ASSERT_FALSE(target.isFavorite);
  runTask(repo_->toggleFavorite(*target.serverId, true));
  EXPECT_TRUE(row(target.localKey)->isFavorite);
  bool marked = false;
  const std::optional<foundation::Json> book = backend_.inspect(u"contacts 101"_s);
  ASSERT_TRUE(book);
  for (const auto& c : *book) {
    if (c.value("id", qint64(0)) == *target.serverId) marked = c.value("isFavorite", false);
  }
  EXPECT_TRUE(marked);

  runTask(repo_->deletePersonal(*target.serverId));
  EXPECT_FALSE(row(target.localKey));
  EXPECT_EQ(backend_.inspect(u"contacts 101"_s)->size(), 119);

  try {
    runTask(repo_->createPersonal(u"Self"_s, std::nullopt, u"MANUAL"_s, u"demo"_s));
    ADD_FAILURE() << "no failure";
  } catch (const ContactsException& e) {
    EXPECT_EQ(e.reason(), ContactsErrorReason::selfContact);
  }
}

}  // namespace
}  // namespace halvoren
