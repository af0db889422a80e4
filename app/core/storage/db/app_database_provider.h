// appDatabaseProvider: the client's open local database. Start-up overrides it with the database that the
// boot read settled on (the original one, or a fresh one after a damaged file was moved aside); the data
// access object providers are built from it.
//
//   ProviderContainer container({appDatabaseProvider.overrideWithValue(bootResult.database)});
//   std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
//
// Keep-alive: the database lives as long as the container. UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class AppDatabase;

extern const foundation::Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider;

}  // namespace halvoren
