// ChatController: the controller of one open chat view (a chat's timeline, or the comment thread of a
// channel post). It shows the cached messages and conversation first, then loads the conversation, its pins
// and the newest history page side by side under two retry loops; pages back on demand; follows the chat's
// and the user's realtime channels (with a 3 s check for messages the chat channel missed); sends read
// marks (retried at 2, 5 and 15 s) and withdraws the chat's desktop notifications, shows the peer's reading
// and who is typing; and applies message edits, deletions, reactions, votes, pins and roster changes.
// Everything it knows is in its ChatState.
//
//   auto key = ChatKey{chatId, std::nullopt};
//   scope_.watch(chatControllerProvider(key), [this](const ChatState& s) { render(s); });
//   auto controller = container.read(chatControllerProvider(key).notifier());
//   co_await controller->loadMore();                        // the user scrolled to the oldest message
//   controller->notifyTyping();                             // on each change of the composer's text
//
// Sending new messages goes through the message outbox, whose bubbles the controller keeps in front of the
// server's pages (see keepOutboxBubbles). One member per ChatKey, disposed when no screen watches it; after
// disposal nothing a running request finishes reaches the state, except that a mark-read already started
// runs its retries to the end. UI thread only.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/features/chat/conversation/chat_key.h"
#include "app/features/chat/conversation/chat_state.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/domain/chat_realtime_event.h"

#include "foundation/async/clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace halvoren {

class ChatReadWatermarks;
class ChatRepository;
class SyncRetryLoop;
namespace foundation {
class ProviderContainer;
struct CentrifugoPublication;
}  // namespace foundation

class ChatController : public foundation::StateNotifier<ChatState> {
 public:
  static constexpr foundation::Duration kRealtimeGapGrace{3000};
  static constexpr foundation::Duration kTypingExpiry{5000};
  static constexpr foundation::Duration kTypingThrottleWindow{3000};

  ChatController(foundation::Ref& ref, const ChatKey& key);
  ~ChatController() override;

  qint64 chatId() const { return key_.chatId; }
  std::optional<qint64> threadRootId() const { return key_.threadRootId; }

  // --- Start and reload
  // Asks for the newest page again (messages stay shown meanwhile); completes when it has been applied.
  QCoro::Task<> reload();
  // Both loops run now: a pending retry is dropped and the long retry schedule starts again.
  void resync();

  // --- Paging
  // The next older page; concurrent callers share one request. Completes at once when nothing is left.
  QCoro::Task<> loadMore();
  // Pages back (at most 20 pages) until the message is loaded; whether it is in the list at the end.
  QCoro::Task<bool> loadUntilMessage(qint64 messageId, foundation::DateTime sentAt);

  // --- Typing
  // Tells the chat's participants that the user types; at most once per 3 s.
  void notifyTyping();

  // --- Reply and edit targets (only messages the server knows)
  void setReplyTarget(const ChatMessage& message);
  void clearReplyTarget();
  void startEditing(const ChatMessage& message);
  void cancelEditing();

  // --- Changing messages through the server (failures of the request reach the caller)
  QCoro::Task<> editMessage(qint64 messageId, QString text,
                            std::optional<QList<qint64>> keptAttachmentIds = std::nullopt);
  QCoro::Task<> deleteMessage(qint64 messageId);
  QCoro::Task<> pinMessage(qint64 messageId, PinScope scope);
  QCoro::Task<> unpinMessage(qint64 messageId, PinScope scope);
  QCoro::Task<> unpinAllMessages(PinScope scope);
  // Shown at once; a refusal puts the previous poll or reactions back.
  QCoro::Task<> vote(qint64 messageId, qint64 optionId);
  QCoro::Task<> submitVotes(qint64 messageId, QSet<qint64> optionIds);
  QCoro::Task<> retractVote(qint64 messageId);
  QCoro::Task<> toggleReaction(qint64 messageId, QString emoji);
  void markQuestionAnswered(qint64 messageId, qint64 answersCount, const QString& status);

 protected:
  void onDispose() override;

 private:
  // The prefix of the controller's background failures.
  static inline const QString kArea = QStringLiteral("[Chat]");

  // Start (chat_controller.cpp)
  QCoro::Task<> bootstrap();
  QCoro::Task<> runHistoryFetch();
  QCoro::Task<> runHistoryFetchDirect();
  QCoro::Task<> runMetaFetch();
  void applyFirstPage(const MessageHistoryPage& page);
  void surfaceInitialError(std::exception_ptr error);
  void pokeLoops();
  void write(ChatState next);
  // The outbox's unsent bubbles of this view, put in front of a fresh first page so that a history refresh
  // never hides what the user is still sending. The message outbox fills outboxBubbles_.
  QList<ChatMessage> keepOutboxBubbles(QList<ChatMessage> page) const;

  // Paging (chat_controller_paging.cpp)
  QCoro::Task<> loadMorePage();
  QList<ChatMessage> withReadTicks(QList<ChatMessage> messages) const;
  QList<ChatMessage> stripRootQuotes(QList<ChatMessage> messages) const;
  bool hasMessage(qint64 messageId) const;

  // Realtime (chat_controller_realtime.cpp)
  void subscribeRealtime();
  void onPublication(const foundation::CentrifugoPublication& publication);
  void dispatch(const ChatRealtimeEvent& event);
  void onUserEvent(const UserRealtimeEvent& event);
  void noteChatActivity(const ChatActivityEvent& event);
  void closeRealtimeGap();
  void addIncoming(ChatMessage message);
  void recordLiveDelivery(const ChatMessage& message);
  std::optional<qint64> newestLoadedServerId() const;

  // Read marks, receipts and typing (chat_controller_reads.cpp)
  void advanceReadMarker();
  void withdrawNotifications(qint64 upTo);
  void applyPeerRead(qint64 upTo);
  void applyReadReceipt(const ReadReceiptEvent& receipt);
  void onTyping(qint64 userId, const QString& displayName);
  void expireTyper(qint64 userId);

  // Message changes (chat_controller_updates.cpp)
  QCoro::Task<> loadPins();
  QCoro::Task<> refreshConversationMeta();
  QCoro::Task<> refreshRoster();
  std::optional<ChatMessage> byId(qint64 messageId) const;
  void replacePoll(qint64 messageId, const PollContent& poll);
  void replaceReactions(qint64 messageId, const QList<MessageReaction>& reactions);
  void applyPollVote(const PollVoteEvent& event);
  void applyReactionUpdate(const ReactionUpdatedEvent& event);
  void applyPostCommentsChanged(const PostCommentsChangedEvent& event);
  void applyMediaDeleted(const QSet<qint64>& mediaUploadIds);
  void applyMessageDelete(qint64 messageId);
  void applyMessageEdit(qint64 messageId, std::optional<foundation::DateTime> editedAt,
                        const QString& content, const std::optional<QString>& type,
                        const QSet<qint64>& removedAttachmentIds);
  void applyProfileChanged(const UserProfileChangedEvent& event);
  QCoro::Task<> runPollChange(qint64 messageId, PollContent optimistic, std::optional<QSet<qint64>> votes);

  ChatKey key_;
  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<ChatReadWatermarks> watermarks_;
  std::optional<qint64> meId_;
  std::unique_ptr<SyncRetryLoop> historyLoop_;
  std::unique_ptr<SyncRetryLoop> metaLoop_;
  foundation::Timer bootTimer_;

  std::shared_ptr<foundation::SharedFuture<>> loadMoreInFlight_;
  // Shared with mark-read sequences, which may outlive the controller.
  std::shared_ptr<std::optional<qint64>> lastMarkedReadId_ = std::make_shared<std::optional<qint64>>();
  std::optional<qint64> peerReadUpTo_;

  foundation::Subscription chatPublicationSub_;
  foundation::Subscription userChannelSub_;
  foundation::Timer gapTimer_;
  std::optional<qint64> gapProbeMessageId_;
  bool liveMessageSeen_ = false;

  std::map<qint64, foundation::Timer> typerTimers_;
  foundation::Timer typingThrottle_;

  QList<ChatMessage> outboxBubbles_;  // newest first; filled by the message outbox's side of the controller
  QSet<qint64> pollsInFlight_;
};

inline const auto chatControllerProvider = foundation::NotifierFamily<ChatController, ChatKey>::autoDispose(
    QStringLiteral("chatControllerProvider"));

}  // namespace halvoren
