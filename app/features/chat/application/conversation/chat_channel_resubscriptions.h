// chatChannelResubscriptionsProvider: each time the realtime channel of one chat ("chat:" + chat id) becomes
// subscribed again, for listeners that must reload what they show. Publications missed while the channel was
// down are not replayed by our realtime client, so every (re)subscription counts as a possible gap.
//
//   Subscription s = container.read(chatChannelResubscriptionsProvider(chatId)).listen([](const auto&) {
//   reload(); });
//
// Reading fails when the channel's subscription cannot be had; the reader then goes without. Tests override
// it with a stream they feed. UI thread only.
#pragma once

#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_events.h"

namespace halvoren {

foundation::Stream<foundation::CentrifugoSubscribedEvent> buildChatChannelResubscriptions(
    foundation::Ref& ref, qint64 chatId);

extern const foundation::ProviderFamily<foundation::Stream<foundation::CentrifugoSubscribedEvent>, qint64>
    chatChannelResubscriptionsProvider;

}  // namespace halvoren
