// storageMediaProxyProvider: the StorageMediaProxy of the running environment's REST host; rebuilt when the
// environment provider changes, disposed when nobody watches it.
//
//   const StorageMediaProxy proxy = ref.watch(storageMediaProxyProvider);
//
// UI thread only, like every provider.
#pragma once

#include "app/features/storage/domain/storage_media_url.h"
#include "foundation/di/provider.h"

namespace halvoren {

extern const foundation::Provider<StorageMediaProxy> storageMediaProxyProvider;

}  // namespace halvoren
