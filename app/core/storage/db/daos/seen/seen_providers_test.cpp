// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/seen/seen_providers.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/daos/seen/seen_events_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

using foundation::ProviderContainer;
using foundation::testing::runAsync;

class SeenProvidersTest : public testing::DbTestBase {};

TEST_F(SeenProvidersTest, EachDaoIsMadeOnceOnTheOverriddenDatabase) {
  auto db = openDatabase();
  ProviderContainer container({appDatabaseProvider.overrideWithValue(db)});
  auto seen = container.read(seenEventsDaoProvider);
  EXPECT_EQ(seen, container.read(seenEventsDaoProvider));
  EXPECT_EQ(container.read(ideasDaoProvider), container.read(ideasDaoProvider));
  EXPECT_TRUE(runAsync([&]() { return seen->markShown(QStringLiteral("msg:1"), 1); }));
  EXPECT_EQ(runAsync([&]() { return seen->stateOf(QStringLiteral("msg:1")); }), SeenEventsDao::kShown);
}

}  // namespace
}  // namespace halvoren
