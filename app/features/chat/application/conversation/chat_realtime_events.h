// chatRealtimeEventsProvider: the events of one chat's realtime channel ("chat:" + chat id), each publication
// read once for every listener of the chat (its open views, its info screen, its content tabs) instead of once
// per listener. A publication that reads as no event (malformed, unknown) reaches no listener. Publications
// are read on the event-loop turn after they arrive, in order, with the signed-in user known then (-1 before
// that) and the clock's time. The feed owns the pace of a chat's events, in one place: a turn reads at most
// kChatRealtimeEventsPerTurn publications or kChatRealtimeTurnBudget of time, each event handed on as it is
// read, so that the screen keeps drawing while a burst goes in. A listener that puts what comes on screen as
// one state a slice (the open chat) follows chatRealtimePacedEventsProvider(chatId) and
// chatRealtimeSliceEndsProvider(chatId) instead: the same events, handed over in slices of the same budget
// (what the listener does with them counts in it), each slice followed by its end, and no slice sooner than
// kChatRealtimeSlicePace after the last one began (a chat under a stream takes its messages in at most 20
// times a second, each take one state, one layout and one frame), the first after a pause on the next turn.
// A new message of the chat's own timeline also goes to the chat's message cache as it is read
// (ChatRepository::cacheLiveMessage), so that the cache keeps up with the rows on screen.
//
//   Subscription s = container.read(chatRealtimeEventsProvider(chatId))
//                        .listen([this](const ChatRealtimeEvent& e) { apply(e); });
//   Subscription paced = container.read(chatRealtimePacedEventsProvider(chatId)).listen(merge);
//   Subscription ends = container.read(chatRealtimeSliceEndsProvider(chatId))
//                           .listen([this](const ChatRealtimeSliceEnd&) { publishMerged(); });
//
// The chat's stream follows the channel while it has listeners: the first listener starts it, the last one
// stops it, and a listener that comes later gets the events that arrive after it. Reading fails (and marks the
// channel as recently used) as chatChannelPublicationsProvider does. chatRealtimeEventReaderProvider is the
// reader of one publication (readChatRealtimeEvent); a test overrides it to count the readings. Tests feed
// the chat's publications by overriding chatChannelPublicationsProvider. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/domain/chat_realtime_event.h"
#include "foundation/async/duration.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"

#include <functional>

namespace halvoren {

inline constexpr int kChatRealtimeEventsPerTurn = 64;
inline constexpr foundation::Duration kChatRealtimeTurnBudget{8};
inline constexpr foundation::Duration kChatRealtimeSlicePace{50};

// The end of one slice of a chat's paced events: what came since the last end goes on screen together.
struct ChatRealtimeSliceEnd {};

using ChatRealtimeEventReader = std::function<std::optional<ChatRealtimeEvent>(
    const foundation::Json& data, qint64 currentUserId, const foundation::DateTime& now)>;

extern const foundation::Provider<ChatRealtimeEventReader> chatRealtimeEventReaderProvider;

extern const foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64>
    chatRealtimeEventsProvider;

extern const foundation::ProviderFamily<foundation::Stream<ChatRealtimeEvent>, qint64>
    chatRealtimePacedEventsProvider;
extern const foundation::ProviderFamily<foundation::Stream<ChatRealtimeSliceEnd>, qint64>
    chatRealtimeSliceEndsProvider;

}  // namespace halvoren
