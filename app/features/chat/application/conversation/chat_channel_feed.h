// chatChannelPublicationsProvider: the publications of one chat's realtime channel ("chat:" + chat id), as
// text. The listeners of an open chat take chatRealtimeEventsProvider instead, which reads each publication
// once for all of them. Reading it marks the channel as most recently used among the kept chat channels,
// then gives the channel subscription's publication stream.
//
//   Subscription s = container.read(chatChannelPublicationsProvider(chatId)).listen(onPublication);
//
// Reading fails when the channel's subscription cannot be had; the reader then goes without. Tests override
// it with a stream they feed. UI thread only.
#pragma once

#include "app/core/realtime/realtime_providers.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

namespace halvoren {

foundation::Stream<foundation::CentrifugoPublication> buildChatChannelPublications(foundation::Ref& ref,
                                                                                   qint64 chatId);

extern const foundation::ProviderFamily<foundation::Stream<foundation::CentrifugoPublication>, qint64>
    chatChannelPublicationsProvider;

}  // namespace halvoren
