// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "foundation/di/clock_provider.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ProviderContainer;
using foundation::testing::runAsync;

class KvProvidersTest : public testing::DbTestBase {};

TEST_F(KvProvidersTest, TheDatabaseMustComeFromStartUp) {
  ProviderContainer container;
  try {
    container.read(kvDaoProvider);
    FAIL() << "expected ProviderNotImplementedError";
  } catch (const foundation::ProviderNotImplementedError& e) {
    EXPECT_EQ(e.providerName(), u"appDatabaseProvider"_s);
    EXPECT_TRUE(e.message().contains(
        u"appDatabaseProvider must be overridden in main with the live AppDatabase instance."_s))
        << e.what();
  }
}

TEST_F(KvProvidersTest, TheDaoWritesTheOverriddenDatabaseAtTheClocksTime) {
  auto db = openDatabase();
  auto clock = std::make_shared<foundation::FakeClock>();
  ProviderContainer container(
      {appDatabaseProvider.overrideWithValue(db), foundation::clockProvider.overrideWithValue(clock)});
  auto kv = container.read(kvDaoProvider);
  EXPECT_EQ(kv, container.read(kvDaoProvider));
  EXPECT_EQ(&kv->database(), db.get());
  runAsync([&]() { return kv->setString(u"k"_s, u"v"_s); });
  auto read = [](foundation::SqlConnection& c) {
    return c.select(u"SELECT updated_at FROM app_kv"_s).first().at(0).toInt64();
  };
  EXPECT_EQ(runAsync([&]() { return db->run(read); }), clock->nowMs());
}

}  // namespace
}  // namespace halvoren
