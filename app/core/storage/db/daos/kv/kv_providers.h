// kvDaoProvider: the one KvDao of the client, on the live database and the client's clock.
//
//   std::shared_ptr<KvDao> kv = ref.watch(kvDaoProvider);
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<KvDao>> kvDaoProvider;

}  // namespace halvoren
