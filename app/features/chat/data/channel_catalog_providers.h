// The catalogue of joinable chats and channels on the shared REST client.
//
//   auto catalog = ref.watch(channelCatalogRepositoryProvider);
//   QList<AvailableChannel> channels = co_await catalog->listAvailable(workspaceId);
//
// Auto-dispose; rebuilt when the REST client changes. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/features/chat/data/channel_catalog_repository.h"
#include "halvoren_api/api/channel_audience_api.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChannelCatalogRepository>> channelCatalogRepositoryProvider;

}  // namespace halvoren
