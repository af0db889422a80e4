// ChatRowCache: the main chat list's last first page, one row per chat in `chats` holding the server's list
// entry as JSON beside its sort time, so the list shows at once (also offline) and is replaced by each fresh
// first page.
//
//   const WriteTicket ticket = rows->ticket();               // before the list is asked for
//   co_await rows->writeFirstPage(entries, ticket);         // the table becomes exactly these chats
//   QList<ChatListItem> cached = co_await rows->read(meId, isListable);
//   ChatRowsPart first = co_await rows->readFirst(40, {}, meId, isListable);  // what a screen shows first
//   co_await rows->patchUnread(chatId);                     // after reading the chat
//
// The sort time is the last message's send time, else the chat's creation time. Patches rewrite only the
// keys they change and keep the row's sort and sync times; they and writeFirstPage never throw, and none of
// them writes once the session its ticket (or, for a patch, its start) belongs to has ended. read()
// skips rows that do not decode and passes a failed query on.
//
// UI thread only. Hold it in a shared_ptr: a call keeps the object alive until it ends.
#pragma once

#include "app/core/storage/db/write_gate.h"
#include "app/features/chat/data/chat_cache_hooks.h"
#include "app/features/chat/data/chat_rows_part.h"
#include "app/features/chat/domain/chat_list_item.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatsDao;

class ChatRowCache : public std::enable_shared_from_this<ChatRowCache> {
 public:
  ChatRowCache(std::shared_ptr<ChatsDao> dao, std::shared_ptr<foundation::Clock> clock);

  // The ticket of work beginning now (WriteGate).
  WriteTicket ticket() const;
  QCoro::Task<> writeFirstPage(QList<api::ChatListItemResponse> entries, WriteTicket ticket);
  // Newest first; rows that do not decode or are not listable are left out.
  QCoro::Task<QList<ChatListItem>> read(std::optional<qint64> currentUserId, ChatRowListable isListable);
  // The first `count` rows of read()'s order, then the rows of `alsoIds` that come after them; complete
  // when the cache holds no more than those. Only these rows are decoded.
  QCoro::Task<ChatRowsPart> readFirst(qsizetype count, QList<qint64> alsoIds,
                                      std::optional<qint64> currentUserId, ChatRowListable isListable);
  // The cached entry of one chat; none when it is not cached, does not decode or the read fails.
  QCoro::Task<std::optional<api::ChatListItemResponse>> entry(qint64 chatId);
  // Sets the cached unread count to 0 (nothing is written when it already is).
  QCoro::Task<> patchUnread(qint64 chatId);
  // Brings every cached participant entry of the user up to date: the avatar always, the three names when a
  // first name is given. Only rows that change are written.
  QCoro::Task<> patchPeerAvatar(qint64 userId, std::optional<QString> avatarUrl,
                                std::optional<QString> firstName, std::optional<QString> lastName,
                                std::optional<QString> username);

 private:
  std::shared_ptr<ChatsDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
};

// The title the chat list shows a cached row's entry under (a group's name, the peer's name in a personal
// chat), read from the entry's text as the row holds it; none when it does not decode or has no title.
std::optional<QString> cachedChatTitle(const QString& entry, std::optional<qint64> currentUserId);

}  // namespace halvoren
