#include "app/features/chat/data/channel_catalog_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChannelCatalogRepository>> channelCatalogRepositoryProvider =
    foundation::Provider<std::shared_ptr<ChannelCatalogRepository>>::autoDispose(
        QStringLiteral("channelCatalogRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChannelCatalogRepository>(
              std::make_shared<api::ChannelAudienceApi>(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
