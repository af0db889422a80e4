// chatMediaProxyProvider: the ChatMediaProxy of the running environment's REST host; rebuilt when the
// environment provider changes, disposed when nobody watches it.
//
//   const ChatMediaProxy& proxy = ref.watch(chatMediaProxyProvider);
//
// UI thread only, like every provider.
#pragma once

#include "app/core/config/config_providers.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "foundation/di/provider.h"

namespace halvoren {

extern const foundation::Provider<ChatMediaProxy> chatMediaProxyProvider;

}  // namespace halvoren
