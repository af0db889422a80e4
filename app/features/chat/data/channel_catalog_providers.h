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

inline const auto channelCatalogRepositoryProvider =
    foundation::Provider<std::shared_ptr<ChannelCatalogRepository>>::autoDispose(
        QStringLiteral("channelCatalogRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChannelCatalogRepository>(
              std::make_shared<api::ChannelAudienceApi>(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
