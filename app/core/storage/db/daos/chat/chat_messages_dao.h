// ChatMessagesDao: the newest messages of the most recently loaded chats — at most 50 per chat, for at most
// 50 chats — each as the server's JSON with its text content beside it for local search. Only server answers
// (and patches of them) are written here; unsent messages live in the outbox.
//
//   auto messages = container.read(chatMessagesDaoProvider);
//   const WriteTicket ticket = messages->ticket();                          // before the page is asked for
//   co_await messages->cacheChatPage(chatId, newestPage, clock.nowMs(), ticket);   // replaces, caps, evicts
//   QList<ChatMessageEntity> cached = co_await messages->getChat(chatId);   // newest first
//   QList<ChatMessageEntity> hits = co_await messages->searchMessages(u"Easter"_s);
//
// Every write that supplies a payload and leaves the search text absent derives it: the payload's `content`
// when the payload is a JSON object whose `content` is a string, else NULL. The cached-chats table
// `cached_chats` is the recency list of the cache.
//
// Stateless; catches nothing. The *Sync members run on the database worker inside a caller's closure; the
// awaitable ones are UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "app/core/storage/db/tables/app_chat_messages.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class AppDatabase;

class ChatMessagesDao {
 public:
  static constexpr int kMessagesPerChat = 50;
  static constexpr int kCachedChats = 50;
  static constexpr int kSearchLimit = 20;

  explicit ChatMessagesDao(std::shared_ptr<AppDatabase> database);

  // One transaction: records the chat as cached at `nowMs`; writes the page (each row whole, its chat id set
  // to `chatId`) and drops the chat's cached messages from the page's oldest send time onward that the page
  // lacks — except, with `requestedAtMs`, those newer than the page's newest that were written since then
  // (they arrived while the page was on its way); keeps the chat's 50 newest messages; keeps the messages of
  // the 50 most recently cached chats (this one always among them). The caps and the eviction run for an
  // empty page too.
  void cacheChatPageSync(foundation::SqlConnection& c, qint64 chatId,
                         const QList<AppChatMessagesCompanion>& rows, qint64 nowMs,
                         std::optional<qint64> requestedAtMs = std::nullopt) const;
  // One transaction: each row whole, beside what its chat (the row's own chat id) has cached — nothing else
  // of the chat is dropped — with the chat recorded as cached at `nowMs` and the caps of cacheChatPageSync,
  // the chats of the rows always among the 50 kept. For messages that arrive one by one.
  void appendMessagesSync(foundation::SqlConnection& c, const QList<AppChatMessagesCompanion>& rows,
                          qint64 nowMs) const;
  // Newest first: `sent_at_ms` descending, then `message_id` descending.
  QList<ChatMessageEntity> getChatSync(foundation::SqlConnection& c, qint64 chatId) const;
  // The payloads alone in the same order, as their UTF-8 bytes: what reading a chat back needs.
  QList<QByteArray> getChatPayloadsSync(foundation::SqlConnection& c, qint64 chatId) const;
  std::optional<ChatMessageEntity> getMessageSync(foundation::SqlConnection& c, qint64 chatId,
                                                  qint64 messageId) const;
  // New payload and its search text; nothing happens when the row does not exist.
  void patchMessageSync(foundation::SqlConnection& c, qint64 chatId, qint64 messageId,
                        const QString& payload) const;
  qint64 removeMessageSync(foundation::SqlConnection& c, qint64 chatId, qint64 messageId) const;
  // Sets `deleted: true` on the attachments whose integer `mediaUploadId` is in the set, inside the cached
  // payloads; returns the number of messages changed. Payloads that are not JSON are skipped.
  qint64 markAttachmentsDeletedSync(foundation::SqlConnection& c, const QSet<qint64>& mediaUploadIds) const;
  // At most 20 messages of every chat whose search text contains the trimmed query (full Unicode case
  // folding), newest first. A blank query runs no statement.
  QList<ChatMessageEntity> searchMessagesSync(foundation::SqlConnection& c, const QString& query) const;
  // `chat_messages` and `cached_chats` together, in one transaction.
  void clearAllSync(foundation::SqlConnection& c) const;

  // The writes that add what the server answered take the ticket their work began with and write nothing
  // (false) once that session has ended (AppDatabase::runFor). The patches below change only rows already
  // cached, which the session's end has removed.
  QCoro::Task<bool> cacheChatPage(qint64 chatId, QList<AppChatMessagesCompanion> rows, qint64 nowMs,
                                  WriteTicket ticket, std::optional<qint64> requestedAtMs = std::nullopt);
  QCoro::Task<bool> appendMessages(QList<AppChatMessagesCompanion> rows, qint64 nowMs, WriteTicket ticket);
  QCoro::Task<QList<ChatMessageEntity>> getChat(qint64 chatId);
  QCoro::Task<QList<QByteArray>> getChatPayloads(qint64 chatId);
  QCoro::Task<std::optional<ChatMessageEntity>> getMessage(qint64 chatId, qint64 messageId);
  QCoro::Task<> patchMessage(qint64 chatId, qint64 messageId, QString payload);
  QCoro::Task<qint64> removeMessage(qint64 chatId, qint64 messageId);
  QCoro::Task<qint64> markAttachmentsDeleted(QSet<qint64> mediaUploadIds);
  QCoro::Task<QList<ChatMessageEntity>> searchMessages(QString query);
  QCoro::Task<> clearAll();

  // The ticket of work beginning now.
  WriteTicket ticket() const;

 private:
  // The caps: each chat's 50 newest messages, and the messages of the 50 most recently cached chats, those
  // of `kept` always among them.
  void keepWithinCapsSync(foundation::SqlConnection& c, const QList<qint64>& kept) const;

  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
