#include "app/features/storage/domain/storage_media_url_provider.h"

#include "app/core/config/config_providers.h"

namespace halvoren {

const foundation::Provider<StorageMediaProxy> storageMediaProxyProvider =
    foundation::Provider<StorageMediaProxy>::autoDispose(
        QStringLiteral("storageMediaProxyProvider"), [](foundation::Ref& ref) {
          return StorageMediaProxy(ref.watch(appEnvironmentProvider).apiBaseUrl());
        });

}  // namespace halvoren
