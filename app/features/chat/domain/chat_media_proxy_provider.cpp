#include "app/features/chat/domain/chat_media_proxy_provider.h"

namespace halvoren {

const foundation::Provider<ChatMediaProxy> chatMediaProxyProvider =
    foundation::Provider<ChatMediaProxy>::autoDispose(
        QStringLiteral("chatMediaProxyProvider"),
        [](foundation::Ref& ref) { return ChatMediaProxy(ref.watch(appEnvironmentProvider).apiBaseUrl()); });

}  // namespace halvoren
