// ChatController: the controller of one open chat view (a chat's timeline, or the comment thread of a
// channel post). It shows the cached messages and conversation first, then loads the conversation, its pins
// and the newest history page side by side under two retry loops; pages back on demand; follows the chat's
// and the user's realtime channels (with a 3 s check for messages the chat channel missed; a burst of
// publications goes in over several event-loop turns, in order, one state change per turn); sends read
// marks up to the rows the list has shown (retried at 2, 5 and 15 s) and withdraws the chat's desktop
// notifications, shows the peer's reading and who is typing; and applies message edits, deletions,
// reactions, votes, pins and roster changes.
// Everything it knows is in its ChatState. A newest page fetched again (a reconnect, a re-subscription, the
// pane coming back) merges into the loaded history: the older pages, their paging position and the rows on
// screen stay (see newest_history_merge.h).
//
//   auto key = ChatKey{chatId, std::nullopt};
//   scope_.watch(chatControllerProvider(key), [this](const ChatState& s) { render(s); });
//   auto controller = container.read(chatControllerProvider(key).notifier());
//   co_await controller->loadMore();                        // the user scrolled to the oldest message
//   controller->notifyTyping();                             // on each change of the composer's text
//
// Sending: each send shows its bubble at once (a new local id, status sending, in front of the list) and
// hands the message to the message outbox; the outbox's events then replace the bubble by the server's
// message, mark it failed (for retry or discardLocal) or remove it, in every open view of the chat. Bubbles
// of messages still queued stay in front of every newest page, and come back from the outbox when the chat is
// opened again. In a thread view every send answers the thread's root.
//
//   co_await controller->sendText(u"Amen"_s);             // false: blank, or nobody signed in
//   co_await controller->sendImage(caption, picked);        // a failed store removes the bubble and throws
//
// Its parts hold one job each: ChatRealtimeApplier (the realtime channels), ChatOutboxBridge (sending),
// ChatReadMarker (read marks and the peer's reading) and ChatPager (older pages); the controller starts the
// view, keeps its state and applies message changes and typing.
//
// One member per ChatKey, disposed when no screen watches it; after disposal nothing a running request
// finishes reaches the state, except that a mark-read already started runs its retries to the end. UI
// thread only.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/features/chat/application/conversation/chat_key.h"
#include "app/features/chat/application/conversation/chat_newest_bound.h"
#include "app/features/chat/application/conversation/chat_outbox_bridge.h"
#include "app/features/chat/application/conversation/chat_pager.h"
#include "app/features/chat/application/conversation/chat_read_marker.h"
#include "app/features/chat/application/conversation/chat_realtime_applier.h"
#include "app/features/chat/application/conversation/chat_state.h"
#include "app/features/chat/application/conversation/chat_view_host.h"
#include "app/features/chat/application/conversation/newest_history_merge.h"
#include "app/features/chat/application/outbox/chat_media_uploader.h"
#include "app/features/chat/application/outbox/pending_media.h"
#include "app/features/chat/domain/chat_contact_card.h"
#include "app/features/chat/domain/chat_realtime_event.h"

#include "foundation/async/duration.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"
#include "foundation/time/date_time.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <exception>
#include <map>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatReadWatermarks;
class MessageOutbox;
class ChatRepository;
struct MessageHistoryPage;
class SyncRetryLoop;
namespace foundation {
class ProviderContainer;
}  // namespace foundation

class ChatController : public foundation::StateNotifier<ChatState>,
                       private ChatViewHost,
                       private ChatRealtimeTarget {
 public:
  static constexpr foundation::Duration kRealtimeGapGrace = ChatRealtimeApplier::kRealtimeGapGrace;
  static constexpr foundation::Duration kTypingExpiry{5000};
  static constexpr foundation::Duration kTypingThrottleWindow{3000};
  static constexpr int kPublicationsPerTurn = ChatRealtimeApplier::kPublicationsPerTurn;
  static constexpr foundation::Duration kPublicationTurnBudget = ChatRealtimeApplier::kPublicationTurnBudget;

  ChatController(foundation::Ref& ref, const ChatKey& key);
  ~ChatController() override;

  // The state as the controller's own steps see it: while a slice of publications is applied, the state it
  // builds (published once, at the slice's end).
  const ChatState& state() const override {
    const ChatState* merging = realtime_.merging();
    return merging ? *merging : StateNotifier::state();
  }
  bool mounted() const override { return StateNotifier::mounted(); }
  foundation::LifetimeToken lifetimeToken() const override { return StateNotifier::lifetimeToken(); }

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
  // Pages back (at most 100 pages) until the first of the chat's `unreadCount` unread messages is loaded, so
  // that a chat opened with more unread than its newest page opens at its first unread; whether it is.
  QCoro::Task<bool> loadUntilFirstUnread(int unreadCount);

  // --- Sending (chat_controller_sending.cpp). Each completes once the outbox has stored the message; a
  // failed store removes the bubble and fails the call. Before the chat's start knows the user (or signed
  // out) nothing is sent.
  // A trimmed, non-blank text, quoting the reply target (which is cleared); whether a bubble was added.
  QCoro::Task<bool> sendText(QString text);
  // 2 to 10 non-blank options (trimmed; blank ones dropped) and a non-blank question; otherwise nothing.
  QCoro::Task<> sendPoll(QString question, QStringList options, bool multiChoice, bool anonymous);
  QCoro::Task<> sendFile(QByteArray bytes, QString caption, QString fileName, QString contentType);
  QCoro::Task<> sendImage(QString caption, QList<PendingImage> images);
  QCoro::Task<> sendVideo(QString caption, qint64 durationMs, qint64 height,
                          std::optional<QString> posterPath, QString sourcePath, qint64 width);
  QCoro::Task<> sendVoice(qint64 durationMs, QString path, QList<int> waveform);
  QCoro::Task<> sendAlbum(QString caption, QList<PendingMedia> items);
  // A contact card goes to the server at once, not through the outbox: its bubble is confirmed by the reply,
  // marked failed by a refusal (ChatException, passed on) and left sending by any other error. Nothing for a
  // contact without an account.
  QCoro::Task<> sendSharedContact(ChatContactCard contact);
  // Only for this view's own bubbles of queued messages; any other local id does nothing.
  QCoro::Task<> retry(QString localId);
  QCoro::Task<> discardLocal(QString localId);

  // --- What stays loaded
  // Whether the chat's list stands at its newest message. While it does, an open chat keeps only its newest
  // pages (ChatNewestBound): older ones go and come back through loadMore.
  void setFollowingNewest(bool following);
  // The list needs `messages` to fill its view at the newest: the bound keeps no fewer (at least a page).
  void keepForView(qsizetype messages) { bound_.keepForView(messages); }

  // --- Reading
  // The list has had the rows up to message `messageId` (another member's, a server id) on screen: the chat
  // is read that far, and no further, once it is in front.
  void rowsShown(qint64 messageId) { readMarker_.rowsShown(messageId); }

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

  // ChatViewHost
  const ChatKey& key() const override { return key_; }
  std::optional<qint64> currentUserId() const override { return meId_; }
  void write(ChatState next) override;

  // ChatRealtimeTarget (chat_controller_realtime.cpp)
  void applyChatEvent(const ChatRealtimeEvent& event) override;
  void applyUserEvent(const UserRealtimeEvent& event) override;
  void resubscribedWithGap() override;
  void fetchNewest() override;
  void prefetchMedia(const QList<ChatMessage>& messages, int basePriority) override;

  // Start (chat_controller.cpp)
  QCoro::Task<> bootstrap();
  QCoro::Task<> runHistoryFetch();
  QCoro::Task<> runHistoryFetchDirect();
  QCoro::Task<> runMetaFetch();
  // The newest page, and below it as many pages as reach down to what is loaded (at most a bound).
  QCoro::Task<NewestRun> fetchNewestRun();
  void applyNewest(NewestRun run);
  // Drops older pages of `next` while the list stands at the newest; asks for the newest page when only it
  // can give a place to cut.
  void boundAtNewest(ChatState& next);
  void surfaceInitialError(std::exception_ptr error);
  void pokeLoops();
  void prefetchInitialPage();

  // Typing (chat_controller_typing.cpp)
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
  std::optional<qint64> meId_;
  std::unique_ptr<SyncRetryLoop> historyLoop_;
  std::unique_ptr<SyncRetryLoop> metaLoop_;
  foundation::Timer bootTimer_;

  bool initialPrefetchDone_ = false;
  // Until the first newest page has been applied the list holds only the cache's copy, which it replaces;
  // afterwards a newest page merges into what the member has loaded.
  bool newestApplied_ = false;
  bool followingNewest_ = false;
  // A newest page was asked for to cut what live arrivals brought; until it lands it is not asked again.
  bool newestForBoundAsked_ = false;
  ChatNewestBound bound_;

  std::map<qint64, foundation::Timer> typerTimers_;
  foundation::Timer typingThrottle_;
  QSet<qint64> pollsInFlight_;

  // The parts, in the order they are made (each may use those before it).
  ChatReadMarker readMarker_;
  ChatPager pager_;
  ChatOutboxBridge sending_;
  ChatRealtimeApplier realtime_;
};

extern const foundation::NotifierFamily<ChatController, ChatKey> chatControllerProvider;

}  // namespace halvoren
