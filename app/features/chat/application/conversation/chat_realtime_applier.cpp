#include "app/features/chat/application/conversation/chat_realtime_applier.h"

#include "app/core/notifications/notification_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/chat/application/conversation/chat_channel_resubscriptions.h"
#include "app/features/chat/application/conversation/chat_read_marker.h"
#include "app/features/chat/application/conversation/chat_realtime_events.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// An arriving message's media go before those of the messages the chat opened with.
constexpr int kIncomingPrefetchPriority = 1000;

}  // namespace

ChatRealtimeApplier::ChatRealtimeApplier(ChatViewHost& host, ChatRealtimeTarget& target,
                                         foundation::ProviderContainer* container,
                                         std::shared_ptr<foundation::Clock> clock, ChatReadMarker& readMarker,
                                         QString area)
    : host_(host),
      target_(target),
      container_(container),
      clock_(std::move(clock)),
      readMarker_(readMarker),
      area_(std::move(area)) {}

void ChatRealtimeApplier::subscribe() {
  const qint64 chatId = host_.key().chatId;
  try {
    // The ends first: a slice's events must never go into a merged state that nothing publishes.
    sliceEndsSub_ =
        container_->read(chatRealtimeSliceEndsProvider(chatId)).listen([this](const ChatRealtimeSliceEnd&) {
          endSlice();
        });
    chatEventsSub_ =
        container_->read(chatRealtimePacedEventsProvider(chatId)).listen([this](const ChatRealtimeEvent& e) {
          onEvent(e);
        });
  } catch (const std::exception& e) {
    foundation::debugPrint(area_ + u" chat channel unavailable: "_s + QString::fromUtf8(e.what()));
  }
  try {
    chatSubscribedSub_ =
        container_->read(chatChannelResubscriptionsProvider(chatId))
            .listen([this](const foundation::CentrifugoSubscribedEvent& e) { onSubscribed(e); });
  } catch (const std::exception& e) {
    foundation::debugPrint(area_ + u" chat channel re-subscriptions unavailable: "_s +
                           QString::fromUtf8(e.what()));
  }
  if (!host_.currentUserId()) return;
  try {
    userChannelSub_ = container_->read(userRealtimeEventsProvider).listen([this](const UserRealtimeEvent& e) {
      onUserEvent(e);
    });
  } catch (const std::exception& e) {
    // The chat works on without profile changes, pin notices and the gap check.
    foundation::debugPrint(area_ + u" user channel unavailable: "_s + QString::fromUtf8(e.what()));
  }
}

void ChatRealtimeApplier::stop() {
  chatEventsSub_.cancel();
  sliceEndsSub_.cancel();
  chatSubscribedSub_.cancel();
  userChannelSub_.cancel();
  merging_.reset();
  readMarkerDue_ = false;
  gapTimer_.cancel();
}

// Subscribed again without the publications missed meanwhile (also when the connection stayed up, so no
// reconnect brings them): the first page, the metadata and the pins are fetched again. A first subscription
// heard here came after the view's newest page (the view listens once that page is in): what was posted
// between the two reached no channel of ours, and the first connection of the process is no reconnect that
// would fetch it, so the newest page is asked for again.
void ChatRealtimeApplier::onSubscribed(const foundation::CentrifugoSubscribedEvent& event) {
  if (!host_.mounted() || event.recovered) return;
  if (event.wasRecovering) {
    target_.resubscribedWithGap();
  } else {
    target_.fetchNewest();
  }
}

// An event of the slice the feed is handing over goes into the slice's merged state at once.
void ChatRealtimeApplier::onEvent(const ChatRealtimeEvent& event) {
  if (!host_.mounted() || !host_.currentUserId()) return;
  if (!merging_) merging_ = host_.state();
  try {
    apply(event);
  } catch (const std::exception& e) {
    foundation::debugPrint(area_ + u" realtime event not applied: "_s + QString::fromUtf8(e.what()));
  }
}

// The slice is handed over: what it brought goes on screen as one state.
void ChatRealtimeApplier::endSlice() {
  if (!merging_) return;
  ChatState merged = std::move(*merging_);
  merging_.reset();
  host_.write(std::move(merged));
  if (std::exchange(readMarkerDue_, false) && host_.mounted()) readMarker_.advance();
}

void ChatRealtimeApplier::apply(const ChatRealtimeEvent& event) {
  if (const auto* incoming = std::get_if<IncomingMessageEvent>(&event)) {
    liveMessageSeen_ = true;
    addIncoming(incoming->message);
  } else if (const auto* receipt = std::get_if<ReadReceiptEvent>(&event)) {
    readMarker_.applyReadReceipt(*receipt);
  } else {
    target_.applyChatEvent(event);
  }
}

void ChatRealtimeApplier::onUserEvent(const UserRealtimeEvent& event) {
  if (!host_.mounted()) return;
  if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
    noteChatActivity(*activity);
  } else {
    target_.applyUserEvent(event);
  }
}

std::optional<qint64> ChatRealtimeApplier::newestLoadedServerId() const {
  std::optional<qint64> newest;
  for (const ChatMessage& m : host_.state().messages) {
    if (m.id && (!newest || *m.id > *newest)) newest = m.id;
  }
  return newest;
}

void ChatRealtimeApplier::noteChatActivity(const ChatActivityEvent& event) {
  if (event.chatId != host_.key().chatId || host_.key().threadRootId) return;
  if (event.lastMessageId) {
    const std::optional<qint64> newest = newestLoadedServerId();
    if (newest && *newest >= *event.lastMessageId) return;
    gapProbeMessageId_ = std::max(gapProbeMessageId_.value_or(*event.lastMessageId), *event.lastMessageId);
  }
  liveMessageSeen_ = false;
  gapTimer_ = clock_->singleShot(kRealtimeGapGrace, [this] { closeGap(); });
}

void ChatRealtimeApplier::closeGap() {
  gapTimer_ = foundation::Timer();
  if (!host_.mounted()) return;
  const std::optional<qint64> probe = std::exchange(gapProbeMessageId_, std::nullopt);
  if (probe) {
    const std::optional<qint64> newest = newestLoadedServerId();
    if (newest && *newest >= *probe) return;
  } else if (liveMessageSeen_) {
    return;
  }
  target_.fetchNewest();
}

void ChatRealtimeApplier::addIncoming(ChatMessage message) {
  const std::optional<qint64> threadRoot = host_.key().threadRootId;
  if (threadRoot) {
    if (message.threadRootMessageId != threadRoot) return;
    if (message.replyTo && message.replyTo->messageId == *threadRoot) message = message.withoutReplyTo();
  }
  if (message.id) {
    for (const ChatMessage& m : host_.state().messages) {
      if (m.id == message.id) return;
    }
  }
  if (message.isMine) {
    // The user's own text confirmed by the server takes the place of its pending bubble.
    const auto* text = std::get_if<TextContent>(&message.content);
    ChatState next = host_.state();
    for (ChatMessage& bubble : next.messages) {
      const auto* bubbleText = std::get_if<TextContent>(&bubble.content);
      if (!text || !bubbleText || bubble.id || !bubble.isMine ||
          bubble.status != MessageDeliveryStatus::sending || bubbleText->text != text->text) {
        continue;
      }
      bubble.id = message.id;
      bubble.sentAt = message.sentAt;
      bubble.discussionRootMessageId = message.discussionRootMessageId;
      bubble.commentCount = message.commentCount;
      bubble.readCount = message.readCount;
      bubble.status = readMarker_.confirmedStatus(message);
      host_.write(std::move(next));
      return;
    }
  }
  if (merging_) {
    // The slice's own copy: prepending costs nothing per message already there.
    merging_->messages.prepend(message);
  } else {
    ChatState next = host_.state();
    next.messages.prepend(message);
    host_.write(std::move(next));
  }
  target_.prefetchMedia({message}, kIncomingPrefetchPriority);
  if (message.isMine) return;
  if (merging_) {
    readMarkerDue_ = true;
  } else {
    readMarker_.advance();
  }
  recordLiveDelivery(message);
}

// Tells desktop notifications that this message was seen live (on screen) or at least received live, so
// that no notification pops up for it later.
void ChatRealtimeApplier::recordLiveDelivery(const ChatMessage& message) {
  if (!message.id) return;
  const QString eventKey = u"msg:"_s + QString::number(*message.id);
  try {
    auto registry = container_->read(seenEventRegistryProvider);
    const bool viewing = container_->read(gateContextProvider).isViewing(host_.key().chatId);
    if (viewing) {
      registry->noteShown(eventKey);
    } else {
      registry->noteReceivedLive(eventKey);
    }
  } catch (const std::exception& e) {
    foundation::debugPrint(area_ + u" seen events unavailable: "_s + QString::fromUtf8(e.what()));
  }
}

}  // namespace halvoren
