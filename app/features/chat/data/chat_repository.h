// ChatRepository: the chat feature's one gateway to the chat REST operations and to the chat caches in the
// local database (messages, list rows, chat metadata and rosters). Controllers call it; screens never do.
//
//   auto repo = ref.watch(chatRepositoryProvider);
//   QList<ChatMessage> shown = co_await repo->readCachedMessages(chatId, meId);   // cache first
//   MessageHistoryPage page = co_await repo->loadHistory(chatId, meId);           // then the server
//   ChatMessage sent = co_await repo->sendText(chatId, meId, localId, u"Amen"_s); // localId: the outbox key
//
// Failures: every operation that reaches the server throws ChatException for a failure of the HTTP layer
// (reason and isNetwork as the chat errors table says) and passes other exceptions through; a successful
// reply without the data a result needs throws the empty-reply ChatException ("Empty chat response", …). The
// two message searches and the unread totals never throw (a failed search is a page marked failed, failed
// totals are none). Cache reads, writes and patches never fail their caller; readCachedChats passes a failed
// query on.
//
// Sends: the Idempotency-Key of sendText, sendMedia, sendSharedContact and createPoll is the caller's local
// id of the message, so a send repeated after a lost reply creates one message; forwardMessage makes a fresh
// key per call, so a repeated forward is a new forward.
//
// Background work: loadHistory writes a first page to the cache and evicts the media bytes of deleted
// attachments without waiting (the caller gets the page at once); getConversation and listParticipants
// cache their reply the same way; cacheLiveMessage writes in batches. listChats waits for its cache write, so
// a read right after sees the page.
//
// UI thread only. Every call keeps what it needs alive itself, so the repository may be dropped (its
// provider rebuilt) while calls run.
#pragma once

#include "app/features/chat/data/chat_cache_hooks.h"
#include "app/features/chat/data/chat_rows_part.h"

#include "foundation/async/task.h"
#include "foundation/json/json.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
class DateTime;
class HttpClient;
}  // namespace foundation

namespace api {
enum class ChannelVisibility : int;
struct MessageResponse;
}  // namespace api

class ChatsDao;
class ChatMessagesDao;
class ChatMetaDao;
class OutboxMessageStore;

// The values the operations take and give: callers include the headers of those they use
// (chat_repository_types.h, message_history_page.h, chat_invite_link.h and the chat domain headers).
struct ChatConversation;
struct ChatInviteLink;
struct ChatInvitePreview;
struct ChatInviteSummary;
struct ChatListItem;
struct ChatListPage;
struct ChatListRequest;
struct ChatMembershipChange;
struct ChatMembershipPrefs;
struct ChatMessage;
struct ChatMessageEntity;
struct ChatParticipantInfo;
struct ChatSettingsChange;
struct ChatUnreadBreakdown;
struct InviteAcceptOutcome;
struct MediaMessage;
struct MessageHistoryPage;
struct MessageReaction;
struct MessageReactors;
struct MessageReadersPage;
struct MessageSearchPage;
struct PinnedMessage;
struct PollContent;
struct PollOptionVoters;
enum class GroupRole;
enum class PinScope;

class ChatRepository {
 public:
  // What the repository needs of neighbours that live elsewhere.
  struct Links {
    // Which wire list rows may be shown at all (the chat list visibility rule). Without it every row is.
    ChatRowListable isListable;
    // Replaces the server unread snapshot with a fresh first page's unread counts per listable chat.
    std::function<void(QHash<qint64, qint64> unreadByChat)> replaceServerUnread;
    // The list scope store's chats cache tag; without them the tag reads as none and saving does nothing.
    std::function<QCoro::Task<std::optional<QString>>()> readChatsCacheTag;
    std::function<QCoro::Task<>(QString tag)> saveChatsCacheTag;
    // Drops cached media bytes of deleted uploads; without it nothing is evicted.
    ChatMediaEvictor evictMedia;
    // The outbox's rows, read when the list is built: each row shows the newest message the user queued in
    // its chat. Without it (or when it cannot be had) rows show the server's last message.
    std::function<std::shared_ptr<OutboxMessageStore>()> outboxStore;
  };

  ChatRepository(std::shared_ptr<foundation::HttpClient> client, std::shared_ptr<ChatsDao> chats,
                 std::shared_ptr<ChatMessagesDao> messages, std::shared_ptr<ChatMetaDao> meta,
                 std::shared_ptr<foundation::Clock> clock, Links links);
  ~ChatRepository();

  // --- History and the message cache ---------------------------------------------------------------------
  // Without a cursor and a thread root: the newest 50 messages, written to the cache in the background.
  QCoro::Task<MessageHistoryPage> loadHistory(qint64 chatId, std::optional<qint64> currentUserId,
                                              std::optional<QString> cursor = std::nullopt,
                                              std::optional<qint64> threadRootMessageId = std::nullopt);
  QCoro::Task<QList<ChatMessage>> readCachedMessages(qint64 chatId, std::optional<qint64> currentUserId);
  // The cached messages of every chat whose search text holds `query`, newest first; the database's failure
  // reaches the caller.
  QCoro::Task<QList<ChatMessageEntity>> searchCachedMessages(QString query);
  QCoro::Task<> patchCachedMessage(qint64 chatId, QString content, foundation::DateTime editedAt,
                                   qint64 messageId, QSet<qint64> removedMediaUploadIds,
                                   std::optional<QString> newType = std::nullopt);
  QCoro::Task<> removeCachedMessage(qint64 chatId, qint64 messageId);
  // A new message of the chat as its realtime channel brought it (the server's message JSON), cached with
  // the others of its burst (see ChatMessageCache::queueLive).
  void cacheLiveMessage(qint64 chatId, const foundation::Json& message);
  QCoro::Task<> purgeDeletedMedia(QSet<qint64> mediaUploadIds);
  QCoro::Task<> evictDeletedAttachments(QList<api::MessageResponse> messages);

  // --- Chat list rows and the row cache ------------------------------------------------------------------
  // Rows show the newest message the user queued in their chat when it is newer than the chat's last one
  // (see withQueuedLastMessages).
  QCoro::Task<ChatListPage> listChats(std::optional<qint64> currentUserId, ChatListRequest request);
  // The first page of the main list (a default request).
  QCoro::Task<ChatListPage> listChats(std::optional<qint64> currentUserId);
  // Personal chats without messages stay; nothing is cached.
  QCoro::Task<ChatListPage> listCommonChats(qint64 otherUserId, std::optional<qint64> currentUserId);
  QCoro::Task<QList<ChatListItem>> readCachedChats(std::optional<qint64> currentUserId);
  // The first rows of readCachedChats (at least the first `count` of the cache), exactly as they begin its
  // list; complete when they are the whole list.
  QCoro::Task<ChatRowsPart> readFirstCachedChats(std::optional<qint64> currentUserId, qsizetype count);
  QCoro::Task<std::optional<QString>> readChatsCacheTag();
  QCoro::Task<> saveChatsCacheTag(QString tag);
  QCoro::Task<> patchCachedUnread(qint64 chatId);
  QCoro::Task<> patchCachedPeerAvatar(std::optional<QString> avatarUrl, std::optional<QString> firstName,
                                      std::optional<QString> lastName, qint64 userId,
                                      std::optional<QString> username);

  // --- Unread totals (never throw) ------------------------------------------------------------------------
  // The server's unread count, in all and per workspace; none without data or on any failure, so that a
  // failed fetch and an empty reply look the same and the caller keeps what it showed.
  QCoro::Task<std::optional<ChatUnreadBreakdown>> fetchUnreadBreakdown();
  QCoro::Task<std::optional<qint64>> fetchUnreadTotal();

  // --- Conversation, participants and pins ---------------------------------------------------------------
  QCoro::Task<ChatConversation> getConversation(qint64 chatId);
  QCoro::Task<std::optional<ChatConversation>> readCachedConversation(qint64 chatId);
  QCoro::Task<QList<ChatParticipantInfo>> listParticipants(qint64 chatId);
  QCoro::Task<QList<PinnedMessage>> getPins(qint64 chatId);
  QCoro::Task<std::optional<ChatConversation>> findPersonalChat(qint64 otherUserId);
  QCoro::Task<ChatConversation> openPersonalChat(qint64 otherUserId);
  QCoro::Task<ChatConversation> openSavedChat();

  // --- Sending and changing messages ---------------------------------------------------------------------
  QCoro::Task<ChatMessage> sendText(qint64 chatId, std::optional<qint64> currentUserId,
                                    QString idempotencyKey, QString text,
                                    std::optional<qint64> replyToMessageId = std::nullopt);
  QCoro::Task<ChatMessage> sendMedia(qint64 chatId, std::optional<qint64> currentUserId,
                                     QString idempotencyKey, MediaMessage media);
  QCoro::Task<ChatMessage> sendSharedContact(qint64 chatId, std::optional<qint64> currentUserId,
                                             QString idempotencyKey, qint64 sharedUserId);
  QCoro::Task<ChatMessage> createPoll(qint64 chatId, std::optional<qint64> currentUserId,
                                      QString idempotencyKey, QString question, QList<QString> options,
                                      std::optional<bool> multiChoice = std::nullopt,
                                      std::optional<bool> anonymous = std::nullopt);
  QCoro::Task<ChatMessage> editMessage(qint64 chatId, qint64 messageId, QString content,
                                       std::optional<qint64> currentUserId,
                                       std::optional<QList<qint64>> keepAttachmentIds = std::nullopt);
  QCoro::Task<> deleteMessage(qint64 chatId, qint64 messageId);
  // The new message's id.
  QCoro::Task<qint64> forwardMessage(qint64 messageId, qint64 sourceChatId, qint64 targetChatId);
  QCoro::Task<QList<MessageReaction>> addReaction(qint64 chatId, qint64 messageId, QString emoji);
  QCoro::Task<QList<MessageReaction>> removeReaction(qint64 chatId, qint64 messageId, QString emoji);
  QCoro::Task<PollContent> votePoll(qint64 chatId, qint64 messageId, QSet<qint64> optionIds);
  QCoro::Task<PollContent> retractVote(qint64 chatId, qint64 messageId);
  // Each gives the chat's pins after the change.
  QCoro::Task<QList<PinnedMessage>> pinMessage(qint64 chatId, qint64 messageId, PinScope scope);
  QCoro::Task<QList<PinnedMessage>> unpinMessage(qint64 chatId, qint64 messageId, PinScope scope);
  QCoro::Task<QList<PinnedMessage>> unpinAllMessages(qint64 chatId, PinScope scope);
  QCoro::Task<> markRead(qint64 chatId, qint64 messageId);
  QCoro::Task<> sendTyping(qint64 chatId);

  // --- Creating and managing chats and invites (no cache is touched) ------------------------------------
  QCoro::Task<ChatConversation> createGroupChat(QString name, QList<qint64> participantIds,
                                                std::optional<QString> description = std::nullopt);
  // Without a visibility the server's default applies (listed in the workspace's channel catalogue).
  QCoro::Task<ChatConversation> createChannel(
      QString name, qint64 workspaceId, std::optional<QString> description = std::nullopt,
      std::optional<bool> commentsEnabled = std::nullopt,
      std::optional<api::ChannelVisibility> visibility = std::nullopt);
  QCoro::Task<ChatConversation> updateChat(qint64 chatId, ChatSettingsChange change);
  QCoro::Task<> deleteChat(qint64 chatId);
  QCoro::Task<ChatMembershipPrefs> updateMembership(qint64 chatId, ChatMembershipChange change);
  QCoro::Task<ChatConversation> subscribeChannel(qint64 chatId);
  // The ids the server added.
  QCoro::Task<QList<qint64>> addParticipants(qint64 chatId, QList<qint64> userIds);
  QCoro::Task<> removeParticipant(qint64 chatId, qint64 userId);
  QCoro::Task<ChatParticipantInfo> updateRole(qint64 chatId, qint64 userId, GroupRole role);
  // No set: the member returns to the role's defaults.
  QCoro::Task<ChatParticipantInfo> updateCapabilities(qint64 chatId, qint64 userId,
                                                      std::optional<QSet<QString>> capabilities);
  QCoro::Task<ChatConversation> finalizeChatAvatar(qint64 chatId, qint64 mediaUploadId);
  QCoro::Task<> deleteChatAvatar(qint64 chatId);
  QCoro::Task<ChatInviteLink> createInvite(qint64 chatId, qint64 expiresInDays,
                                           std::optional<qint64> maxUses = std::nullopt,
                                           std::optional<bool> unlimitedUses = std::nullopt);
  QCoro::Task<QList<ChatInviteSummary>> listInvites(qint64 chatId);
  QCoro::Task<> revokeInvite(qint64 chatId, qint64 inviteId);
  QCoro::Task<ChatInvitePreview> previewInvite(QString token);
  QCoro::Task<InviteAcceptOutcome> acceptInvite(QString token,
                                                std::optional<QString> consentHash = std::nullopt,
                                                std::optional<QString> consentVersion = std::nullopt);

  // --- Search, readers, reactors and voters --------------------------------------------------------------
  // Never throw: a failure gives MessageSearchPage::failure().
  QCoro::Task<MessageSearchPage> searchChatMessages(qint64 chatId, QString query,
                                                    std::optional<QString> cursor = std::nullopt);
  // scope: the list scope's wire value; types: message wire types ("FILE", "LINK").
  QCoro::Task<MessageSearchPage> searchAllMessages(QString query, std::optional<QString> scope = std::nullopt,
                                                   std::optional<QList<QString>> types = std::nullopt);
  QCoro::Task<MessageReadersPage> listMessageReaders(qint64 chatId, qint64 messageId,
                                                     std::optional<QString> cursor = std::nullopt);
  QCoro::Task<QList<MessageReactors>> listMessageReactors(qint64 chatId, qint64 messageId);
  QCoro::Task<QList<PollOptionVoters>> listPollVoters(qint64 chatId, qint64 messageId);

  struct Parts;

 private:
  std::shared_ptr<const Parts> parts_;
};

}  // namespace halvoren
