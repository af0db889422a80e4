// ChatController: the chat's and the user's realtime channels, new messages and the gap check.
#include "app/features/chat/conversation/chat_controller.h"

#include "app/core/notifications/notification_providers.h"
#include "app/core/offline/sync_retry_loop.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/chat/conversation/chat_channel_feed.h"
#include "app/features/chat/conversation/chat_channel_resubscriptions.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// An arriving message's media go before those of the messages the chat opened with.
constexpr int kIncomingPrefetchPriority = 1000;

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

void ChatController::subscribeRealtime() {
  try {
    chatPublicationSub_ =
        container_->read(chatChannelPublicationsProvider(key_.chatId))
            .listen([this](const foundation::CentrifugoPublication& p) { onPublication(p); });
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + u" chat channel unavailable: "_s + QString::fromUtf8(e.what()));
  }
  try {
    chatSubscribedSub_ =
        container_->read(chatChannelResubscriptionsProvider(key_.chatId))
            .listen([this](const foundation::CentrifugoSubscribedEvent& e) { onSubscribed(e); });
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + u" chat channel re-subscriptions unavailable: "_s +
                           QString::fromUtf8(e.what()));
  }
  if (!meId_) return;
  try {
    userChannelSub_ = container_->read(userRealtimeEventsProvider).listen([this](const UserRealtimeEvent& e) {
      onUserEvent(e);
    });
  } catch (const std::exception& e) {
    // The chat works on without profile changes, pin notices and the gap check.
    foundation::debugPrint(kArea + u" user channel unavailable: "_s + QString::fromUtf8(e.what()));
  }
}

// Subscribed again without the publications missed meanwhile (also when the connection stayed up, so no
// reconnect brings them): the first page, the metadata and the pins are fetched again.
void ChatController::onSubscribed(const foundation::CentrifugoSubscribedEvent& event) {
  if (!mounted() || !event.wasRecovering || event.recovered) return;
  pokeLoops();
  if (meId_) foundation::spawn(loadPins(), kArea);
}

void ChatController::onPublication(const foundation::CentrifugoPublication& publication) {
  if (!mounted() || !meId_) return;
  queuedPublications_.push_back(publication.data);
  if (!publicationsTimer_.isActive()) {
    publicationsTimer_ = clock_->singleShot(foundation::Duration(0), [this] { applyQueuedPublications(); });
  }
}

// One slice of the queued publications, applied to one merged state that is published at the end; what is
// left waits for the next turn.
void ChatController::applyQueuedPublications() {
  if (!mounted() || !meId_) {
    queuedPublications_.clear();
    return;
  }
  const foundation::Duration started = clock_->elapsed();
  merging_ = StateNotifier::state();
  int applied = 0;
  while (!queuedPublications_.empty() && applied < kPublicationsPerTurn &&
         clock_->elapsed() - started < kPublicationTurnBudget && mounted()) {
    const QByteArray data = std::move(queuedPublications_.front());
    queuedPublications_.pop_front();
    ++applied;
    try {
      if (auto event = parseChatRealtimeEvent(data, *meId_, clock_->now())) dispatch(*event);
    } catch (const std::exception& e) {
      foundation::debugPrint(kArea + u" realtime event not applied: "_s + QString::fromUtf8(e.what()));
    }
  }
  ChatState merged = std::move(*merging_);
  merging_.reset();
  write(std::move(merged));
  if (std::exchange(readMarkerDue_, false) && mounted()) advanceReadMarker();
  if (!mounted()) {
    queuedPublications_.clear();
  } else if (!queuedPublications_.empty()) {
    publicationsTimer_ = clock_->singleShot(foundation::Duration(0), [this] { applyQueuedPublications(); });
  }
}

void ChatController::dispatch(const ChatRealtimeEvent& event) {
  std::visit(Overloaded{
                 [this](const ChatUpdatedEvent&) { foundation::spawn(refreshConversationMeta(), kArea); },
                 [this](const ChatParticipantEvent&) { foundation::spawn(refreshRoster(), kArea); },
                 [this](const PollVoteEvent& e) { applyPollVote(e); },
                 [this](const PostCommentsChangedEvent& e) { applyPostCommentsChanged(e); },
                 [this](const QuestionAnsweredEvent& e) {
                   markQuestionAnswered(e.messageId, e.answersCount, e.status);
                 },
                 [this](const ReactionUpdatedEvent& e) { applyReactionUpdate(e); },
                 [this](const MessagePinnedEvent&) { foundation::spawn(loadPins(), kArea); },
                 [this](const MessageUnpinnedEvent&) { foundation::spawn(loadPins(), kArea); },
                 [this](const MessageMediaDeletedEvent& e) {
                   const QList<qint64> ids = e.mediaUploadIds();
                   applyMediaDeleted(QSet<qint64>(ids.begin(), ids.end()));
                 },
                 [this](const MessageDeletedEvent& e) { applyMessageDelete(e.messageId); },
                 [this](const MessageEditedEvent& e) {
                   applyMessageEdit(
                       e.messageId, e.editedAt, e.content, e.type,
                       QSet<qint64>(e.removedAttachmentIds.begin(), e.removedAttachmentIds.end()));
                 },
                 [this](const ReadReceiptEvent& e) { applyReadReceipt(e); },
                 [this](const TypingEvent& e) { onTyping(e.userId, e.displayName); },
                 [this](const IncomingMessageEvent& e) {
                   liveMessageSeen_ = true;
                   addIncoming(e.message);
                 },
             },
             event);
}

void ChatController::onUserEvent(const UserRealtimeEvent& event) {
  if (!mounted()) return;
  if (const auto* profile = std::get_if<UserProfileChangedEvent>(&event)) {
    applyProfileChanged(*profile);
  } else if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
    noteChatActivity(*activity);
  } else if (const auto* pins = std::get_if<UserPinsChangedEvent>(&event)) {
    if (pins->chatId == key_.chatId && !key_.threadRootId) foundation::spawn(loadPins(), kArea);
  }
}

std::optional<qint64> ChatController::newestLoadedServerId() const {
  std::optional<qint64> newest;
  for (const ChatMessage& m : state().messages) {
    if (m.id && (!newest || *m.id > *newest)) newest = m.id;
  }
  return newest;
}

void ChatController::noteChatActivity(const ChatActivityEvent& event) {
  if (event.chatId != key_.chatId || key_.threadRootId) return;
  if (event.lastMessageId) {
    const std::optional<qint64> newest = newestLoadedServerId();
    if (newest && *newest >= *event.lastMessageId) return;
    gapProbeMessageId_ = std::max(gapProbeMessageId_.value_or(*event.lastMessageId), *event.lastMessageId);
  }
  liveMessageSeen_ = false;
  gapTimer_ = clock_->singleShot(kRealtimeGapGrace, [this] { closeRealtimeGap(); });
}

void ChatController::closeRealtimeGap() {
  gapTimer_ = foundation::Timer();
  if (!mounted()) return;
  const std::optional<qint64> probe = std::exchange(gapProbeMessageId_, std::nullopt);
  if (probe) {
    const std::optional<qint64> newest = newestLoadedServerId();
    if (newest && *newest >= *probe) return;
  } else if (liveMessageSeen_) {
    return;
  }
  if (historyLoop_) {
    historyLoop_->pokeNow();
  } else {
    foundation::spawn(runHistoryFetchDirect(), kArea);
  }
}

void ChatController::addIncoming(ChatMessage message) {
  if (key_.threadRootId) {
    if (message.threadRootMessageId != key_.threadRootId) return;
    if (message.replyTo && message.replyTo->messageId == *key_.threadRootId)
      message = message.withoutReplyTo();
  }
  if (message.id) {
    for (const ChatMessage& m : state().messages) {
      if (m.id == message.id) return;
    }
  }
  if (message.isMine) {
    // The user's own text confirmed by the server takes the place of its pending bubble.
    const auto* text = std::get_if<TextContent>(&message.content);
    ChatState next = state();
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
      const bool read = message.id && peerReadUpTo_ && *peerReadUpTo_ >= *message.id;
      bubble.status = read ? MessageDeliveryStatus::read : MessageDeliveryStatus::sent;
      write(std::move(next));
      return;
    }
  }
  if (merging_) {
    // The slice's own copy: prepending costs nothing per message already there.
    merging_->messages.prepend(message);
  } else {
    ChatState next = state();
    next.messages.prepend(message);
    write(std::move(next));
  }
  prefetchMedia({message}, kIncomingPrefetchPriority);
  if (message.isMine) return;
  if (merging_) {
    readMarkerDue_ = true;
  } else {
    advanceReadMarker();
  }
  recordLiveDelivery(message);
}

// Tells desktop notifications that this message was seen live (on screen) or at least received live, so
// that no notification pops up for it later.
void ChatController::recordLiveDelivery(const ChatMessage& message) {
  if (!message.id) return;
  const QString eventKey = u"msg:"_s + QString::number(*message.id);
  try {
    auto registry = container_->read(seenEventRegistryProvider);
    const bool viewing = container_->read(gateContextProvider).isViewing(key_.chatId);
    foundation::spawn(viewing ? registry->markShown(eventKey) : registry->markReceivedLive(eventKey), kArea);
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + u" seen events unavailable: "_s + QString::fromUtf8(e.what()));
  }
}

}  // namespace halvoren
