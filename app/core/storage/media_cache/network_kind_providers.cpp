#include "app/core/storage/media_cache/network_kind_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<NetworkKindProbe>> networkKindProbeProvider =
    foundation::Provider<std::shared_ptr<NetworkKindProbe>>::keepAlive(
        QStringLiteral("networkKindProbeProvider"),
        [](foundation::Ref&) -> std::shared_ptr<NetworkKindProbe> {
          return std::make_shared<QtNetworkKindProbe>();
        });

const foundation::StreamProvider<NetworkKind> networkKindProvider =
    foundation::StreamProvider<NetworkKind>::keepAlive(
        QStringLiteral("networkKindProvider"),
        [](foundation::Ref& ref) { return networkKindStream(ref.watch(networkKindProbeProvider)); });

}  // namespace halvoren
