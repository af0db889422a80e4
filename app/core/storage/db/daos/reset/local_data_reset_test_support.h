// The container a test needs to run the real local data reset (localDataResetProvider) on its own database:
// the database, no outside stores, and pure stand-ins for the two providers the app shell fills.
//
//   std::vector<foundation::Override> overrides = testing::localDataResetOverrides(db);
//   overrides.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)));
//   foundation::ProviderContainer container(std::move(overrides));
//   co_await container.read(localDataResetProvider)->run();
//
// Tests only (include from *_test.cpp).
#pragma once

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"
#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"

#include "foundation/di/provider_container.h"

#include <functional>
#include <memory>
#include <vector>

namespace halvoren::testing {

inline std::vector<foundation::Override> localDataResetOverrides(std::shared_ptr<AppDatabase> db) {
  std::vector<foundation::Override> overrides;
  overrides.push_back(appDatabaseProvider.overrideWithValue(std::move(db)));
  overrides.push_back(localDataResetStoresProvider.overrideWithValue(LocalDataResetStores{}));
  overrides.push_back(
      songBodySummarizerProvider.overrideWithValue([](const QString&) { return SongBodySummary{}; }));
  overrides.push_back(searchQueryTokensProvider.overrideWithValue(
      std::function<QStringList(const QString&)>([](const QString& q) { return QStringList{q}; })));
  return overrides;
}

}  // namespace halvoren::testing
