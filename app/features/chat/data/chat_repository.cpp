#include "app/features/chat/data/chat_repository.h"

#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository_parts.h"
#include "app/features/chat/data/outbox_message_store.h"
#include "app/features/chat/data/queued_last_message.h"
#include "foundation/async/spawn.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[ChatRepository]"_s;

// A search text is used from two characters on, after trimming.
std::optional<QString> usedSearchText(const std::optional<QString>& query) {
  if (!query) return std::nullopt;
  const QString trimmed = query->trimmed();
  if (trimmed.size() < 2) return std::nullopt;
  return trimmed;
}

QList<api::ChatListItemResponse> withoutDiscussionChats(const QList<api::ChatListItemResponse>& rows) {
  QList<api::ChatListItemResponse> kept;
  kept.reserve(rows.size());
  for (const api::ChatListItemResponse& row : rows) {
    if (!row.discussionForChatId) kept.append(row);
  }
  return kept;
}

// The user's queued messages, for the rows; none when there is no user or the outbox cannot be read (the
// rows then show the server's last messages).
QCoro::Task<QList<OutboxMessage>> queuedMessages(std::shared_ptr<const ChatRepository::Parts> p,
                                                 std::optional<qint64> currentUserId) {
  if (!currentUserId || !p->links.outboxStore) co_return QList<OutboxMessage>();
  try {
    const std::shared_ptr<OutboxMessageStore> store = p->links.outboxStore();
    if (!store) co_return QList<OutboxMessage>();
    co_return (co_await store->pending(*currentUserId)).messages;
  } catch (...) {
    co_return QList<OutboxMessage>();
  }
}

}  // namespace

ChatRepository::ChatRepository(std::shared_ptr<foundation::HttpClient> client,
                               std::shared_ptr<ChatsDao> chats, std::shared_ptr<ChatMessagesDao> messages,
                               std::shared_ptr<ChatMetaDao> meta, std::shared_ptr<foundation::Clock> clock,
                               Links links) {
  auto parts = std::make_shared<Parts>();
  parts->chats = std::make_shared<api::ChatApi>(client);
  parts->messages = std::make_shared<api::MessageApi>(client);
  parts->participants = std::make_shared<api::ChatParticipantApi>(client);
  parts->pins = std::make_shared<api::PinApi>(client);
  parts->invites = std::make_shared<api::ChatInviteApi>(client);
  parts->messageCache = std::make_shared<ChatMessageCache>(std::move(messages), clock, links.evictMedia);
  parts->rowCache = std::make_shared<ChatRowCache>(std::move(chats), clock);
  parts->conversationCache = std::make_shared<ChatConversationCache>(std::move(meta), clock);
  parts->clock = std::move(clock);
  parts->links = std::move(links);
  parts_ = std::move(parts);
}

ChatRepository::~ChatRepository() = default;

// --- History and the message cache -----------------------------------------------------------------------

QCoro::Task<MessageHistoryPage> ChatRepository::loadHistory(qint64 chatId,
                                                            std::optional<qint64> currentUserId,
                                                            std::optional<QString> cursor,
                                                            std::optional<qint64> threadRootMessageId) {
  auto p = parts_;
  const bool firstPage = !cursor && !threadRootMessageId;
  const qint64 requestedAtMs = p->clock->nowMs();
  const WriteTicket ticket = p->messageCache->ticket();
  const auto reply = co_await chatCall(p->messages->getMessageHistory(chatId, cursor, threadRootMessageId));
  QList<api::MessageResponse> data;
  MessageHistoryPage page;
  if (reply.data) {
    data = reply.data->data;
    page.nextCursor = reply.data->pagination.cursor;
    page.hasMore = reply.data->pagination.hasMore;
  }
  page.messages.reserve(data.size());
  for (const api::MessageResponse& message : data) {
    page.messages.append(ChatMessage::fromResponse(message, currentUserId));
  }
  if (firstPage)
    foundation::spawn(p->messageCache->writeFirstPage(chatId, data, ticket, requestedAtMs), kArea);
  foundation::spawn(p->messageCache->evictDeletedAttachments(data), kArea);
  co_return page;
}

QCoro::Task<QList<ChatMessage>> ChatRepository::readCachedMessages(qint64 chatId,
                                                                   std::optional<qint64> currentUserId) {
  return parts_->messageCache->read(chatId, currentUserId);
}

QCoro::Task<QList<ChatMessageEntity>> ChatRepository::searchCachedMessages(QString query) {
  return parts_->messageCache->search(std::move(query));
}

QCoro::Task<> ChatRepository::patchCachedMessage(qint64 chatId, QString content,
                                                 foundation::DateTime editedAt, qint64 messageId,
                                                 QSet<qint64> removedMediaUploadIds,
                                                 std::optional<QString> newType) {
  return parts_->messageCache->patch(chatId, messageId, std::move(content), editedAt,
                                     std::move(removedMediaUploadIds), std::move(newType));
}

QCoro::Task<> ChatRepository::removeCachedMessage(qint64 chatId, qint64 messageId) {
  return parts_->messageCache->remove(chatId, messageId);
}

void ChatRepository::cacheLiveMessage(qint64 chatId, const foundation::Json& message) {
  parts_->messageCache->queueLive(chatId, message);
}

QCoro::Task<> ChatRepository::purgeDeletedMedia(QSet<qint64> mediaUploadIds) {
  return parts_->messageCache->purgeDeletedMedia(std::move(mediaUploadIds));
}

QCoro::Task<> ChatRepository::evictDeletedAttachments(QList<api::MessageResponse> messages) {
  return parts_->messageCache->evictDeletedAttachments(std::move(messages));
}

// --- Chat list rows and the row cache --------------------------------------------------------------------

QCoro::Task<ChatListPage> ChatRepository::listChats(std::optional<qint64> currentUserId) {
  return listChats(currentUserId, ChatListRequest{});
}

QCoro::Task<ChatListPage> ChatRepository::listChats(std::optional<qint64> currentUserId,
                                                    ChatListRequest request) {
  auto p = parts_;
  const std::optional<QString> q = usedSearchText(request.query);
  std::optional<QList<qint64>> ids;
  if (request.ids && !request.ids->isEmpty()) ids = request.ids;
  std::optional<QString> scope;
  if (request.scope) scope = toWire(*request.scope);
  // Taken before the request: a page answered after a sign-out or a switch must not be cached.
  const WriteTicket ticket = p->rowCache->ticket();
  const auto reply =
      co_await chatCall(p->chats->listChats(request.size, request.archived, request.cursor, scope, q, ids));

  const QList<api::ChatListItemResponse> fetched =
      withoutDiscussionChats(reply.data ? reply.data->data : QList<api::ChatListItemResponse>());
  ChatListPage page;
  QHash<qint64, qint64> unread;
  for (const api::ChatListItemResponse& row : fetched) {
    if (p->links.isListable && !p->links.isListable(row)) continue;
    page.items.append(ChatListItem::fromResponse(row, currentUserId));
    unread.insert(row.id, row.unreadCount);
  }
  if (reply.data) {
    page.nextCursor = reply.data->pagination.cursor;
    page.hasMore = reply.data->pagination.hasMore;
  }
  const QList<OutboxMessage> queued = co_await queuedMessages(p, currentUserId);
  page.items = withQueuedLastMessages(std::move(page.items), queued, currentUserId);
  const bool mainFirstPage = !request.cursor && !request.archived && !q && !request.ids;
  if (mainFirstPage) {
    co_await p->rowCache->writeFirstPage(fetched, ticket);
    if (p->links.replaceServerUnread) p->links.replaceServerUnread(std::move(unread));
  }
  co_return page;
}

QCoro::Task<ChatListPage> ChatRepository::listCommonChats(qint64 otherUserId,
                                                          std::optional<qint64> currentUserId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->chats->listCommonChats(otherUserId));
  ChatListPage page;
  if (!reply.data) co_return page;
  for (const api::ChatListItemResponse& row : withoutDiscussionChats(reply.data->data)) {
    page.items.append(ChatListItem::fromResponse(row, currentUserId));
  }
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  co_return page;
}

QCoro::Task<QList<ChatListItem>> ChatRepository::readCachedChats(std::optional<qint64> currentUserId) {
  auto p = parts_;
  QList<ChatListItem> rows = co_await p->rowCache->read(currentUserId, p->links.isListable);
  const QList<OutboxMessage> queued = co_await queuedMessages(p, currentUserId);
  co_return withQueuedLastMessages(std::move(rows), queued, currentUserId);
}

QCoro::Task<ChatRowsPart> ChatRepository::readFirstCachedChats(std::optional<qint64> currentUserId,
                                                               qsizetype count) {
  auto p = parts_;
  // The first rows are read beside the queued messages rather than after them: a start that is busy making
  // its screens when the queue's answer comes would otherwise only then ask for the rows.
  QCoro::Task<ChatRowsPart> firstRead = p->rowCache->readFirst(count, {}, currentUserId, p->links.isListable);
  const QList<OutboxMessage> queued = co_await queuedMessages(p, currentUserId);
  QList<qint64> queuedChats;
  for (const OutboxMessage& message : queued) {
    if (!queuedChats.contains(message.chatId)) queuedChats.append(message.chatId);
  }
  ChatRowsPart part = co_await std::move(firstRead);
  // A chat with a queued message may stand first in the whole list from anywhere in the cache: when one is
  // not among the first rows, they are read again with its row beside them.
  QSet<qint64> firstIds;
  for (const ChatListItem& row : std::as_const(part.items)) firstIds.insert(row.id);
  const bool queuedAmongFirst =
      std::all_of(queuedChats.cbegin(), queuedChats.cend(), [&](qint64 id) { return firstIds.contains(id); });
  if (!queuedAmongFirst)
    part = co_await p->rowCache->readFirst(count, queuedChats, currentUserId, p->links.isListable);
  part.items = withQueuedLastMessages(std::move(part.items), queued, currentUserId);
  // The later rows that their queued message did not bring to the front stand where the first rows end,
  // after rows not read yet: they wait for the rest.
  const QSet<qint64> later(part.laterIds.cbegin(), part.laterIds.cend());
  while (!part.items.isEmpty() && later.contains(part.items.last().id)) part.items.removeLast();
  co_return part;
}

QCoro::Task<std::optional<QString>> ChatRepository::readChatsCacheTag() {
  auto p = parts_;
  if (!p->links.readChatsCacheTag) co_return std::nullopt;
  co_return co_await p->links.readChatsCacheTag();
}

QCoro::Task<> ChatRepository::saveChatsCacheTag(QString tag) {
  auto p = parts_;
  if (!p->links.saveChatsCacheTag) co_return;
  co_await p->links.saveChatsCacheTag(std::move(tag));
}

QCoro::Task<> ChatRepository::patchCachedUnread(qint64 chatId) {
  return parts_->rowCache->patchUnread(chatId);
}

QCoro::Task<> ChatRepository::patchCachedPeerAvatar(std::optional<QString> avatarUrl,
                                                    std::optional<QString> firstName,
                                                    std::optional<QString> lastName, qint64 userId,
                                                    std::optional<QString> username) {
  return parts_->rowCache->patchPeerAvatar(userId, std::move(avatarUrl), std::move(firstName),
                                           std::move(lastName), std::move(username));
}

// --- Unread totals ---------------------------------------------------------------------------------------

QCoro::Task<std::optional<ChatUnreadBreakdown>> ChatRepository::fetchUnreadBreakdown() {
  auto p = parts_;
  try {
    const auto reply = co_await p->chats->getChatsUnreadTotal();
    if (!reply.data) co_return std::nullopt;
    co_return ChatUnreadBreakdown::fromResponse(reply.data->data);
  } catch (...) {
    // Every failure, the network's or the reply's, reads as no totals.
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<qint64>> ChatRepository::fetchUnreadTotal() {
  const std::optional<ChatUnreadBreakdown> breakdown = co_await fetchUnreadBreakdown();
  if (!breakdown) co_return std::nullopt;
  co_return breakdown->total;
}

// --- Conversation, participants and pins -----------------------------------------------------------------

QCoro::Task<ChatConversation> ChatRepository::getConversation(qint64 chatId) {
  auto p = parts_;
  const WriteTicket ticket = p->conversationCache->ticket();
  const auto reply = co_await chatCall(p->chats->getChat(chatId));
  if (!reply.data) throw ChatException::emptyResponse(u"Empty chat response"_s);
  foundation::spawn(p->conversationCache->writeMeta(reply.data->data, ticket), kArea);
  co_return ChatConversation::fromResponse(reply.data->data);
}

QCoro::Task<std::optional<ChatConversation>> ChatRepository::readCachedConversation(qint64 chatId) {
  return parts_->conversationCache->read(chatId, parts_->rowCache);
}

QCoro::Task<QList<ChatParticipantInfo>> ChatRepository::listParticipants(qint64 chatId) {
  auto p = parts_;
  const WriteTicket ticket = p->conversationCache->ticket();
  const auto reply = co_await chatCall(p->participants->listChatParticipants(chatId));
  const QList<api::ChatParticipantResponse> data =
      reply.data ? reply.data->data : QList<api::ChatParticipantResponse>();
  foundation::spawn(p->conversationCache->writeParticipants(chatId, data, ticket), kArea);
  QList<ChatParticipantInfo> roster;
  roster.reserve(data.size());
  for (const api::ChatParticipantResponse& participant : data) {
    roster.append(ChatParticipantInfo::fromParticipantDto(participant));
  }
  co_return roster;
}

QCoro::Task<QList<PinnedMessage>> ChatRepository::getPins(qint64 chatId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->pins->getPins(chatId));
  QList<PinnedMessage> pins;
  if (!reply.data) co_return pins;
  for (const api::PinnedMessageResponse& pin : reply.data->data)
    pins.append(PinnedMessage::fromResponse(pin));
  co_return pins;
}

QCoro::Task<std::optional<ChatConversation>> ChatRepository::findPersonalChat(qint64 otherUserId) {
  auto p = parts_;
  const auto reply = co_await chatCall(p->chats->getPersonalChatWith(otherUserId));
  if (!reply.data || !reply.data->data) co_return std::nullopt;
  co_return ChatConversation::fromResponse(*reply.data->data);
}

QCoro::Task<ChatConversation> ChatRepository::openPersonalChat(qint64 otherUserId) {
  auto p = parts_;
  // Request bodies are built apart from the awaited call: g++ 12 destroys a braced temporary inside a
  // co_await expression twice.
  api::CreateChatRequest body{.type = api::ChatType::PERSONAL,
                              .otherUserId = otherUserId,
                              .mandatory = false,
                              .commentsEnabled = true};
  const auto reply = co_await chatCall(p->chats->createChat(std::move(body)));
  if (!reply.data) throw ChatException::emptyResponse(u"Empty chat response"_s);
  co_return ChatConversation::fromResponse(reply.data->data);
}

QCoro::Task<ChatConversation> ChatRepository::openSavedChat() {
  auto p = parts_;
  const auto reply = co_await chatCall(p->chats->createSavedChat());
  if (!reply.data) throw ChatException::emptyResponse(u"Empty chat response"_s);
  co_return ChatConversation::fromResponse(reply.data->data);
}

}  // namespace halvoren
