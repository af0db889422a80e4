// kvDaoProvider: the one KvDao of the client, on the live database and the client's clock.
//
//   std::shared_ptr<KvDao> kv = ref.watch(kvDaoProvider);
//
// Keep-alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class KvDao;

extern const foundation::Provider<std::shared_ptr<KvDao>> kvDaoProvider;

}  // namespace halvoren
