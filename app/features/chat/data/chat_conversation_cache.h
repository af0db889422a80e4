// ChatConversationCache: the last known chat object and roster of the 100 most recently refreshed chats
// (`chat_meta`, `chat_participants`), so an opened chat shows its header and members before the server
// answers.
//
//   const WriteTicket ticket = cache->ticket();                  // before the chat is asked for
//   co_await cache->writeMeta(reply.data->data, ticket);         // after getConversation; never throws
//   std::optional<ChatConversation> c = co_await cache->read(chatId, rows);   // falls back to the list row
//
// The payloads are the server's own JSON (ChatResponse, a list of ChatParticipantResponse). A cached roster
// replaces the chat object's participants except in a channel; an empty or unreadable roster is ignored.
// Without a readable meta row the conversation comes from the chat's cached list row, if any.
//
// UI thread only. Hold it in a shared_ptr: a call keeps the object alive until it ends.
#pragma once

#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/features/chat/data/chat_row_cache.h"
#include "app/features/chat/domain/chat_conversation.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatConversationCache : public std::enable_shared_from_this<ChatConversationCache> {
 public:
  ChatConversationCache(std::shared_ptr<ChatMetaDao> dao, std::shared_ptr<foundation::Clock> clock);

  // `ticket` was taken before the request: an answer that lands after a sign-out or a switch writes nothing.
  QCoro::Task<> writeMeta(api::ChatResponse chat, WriteTicket ticket);
  QCoro::Task<> writeParticipants(qint64 chatId, QList<api::ChatParticipantResponse> participants,
                                  WriteTicket ticket);
  WriteTicket ticket() const { return dao_->ticket(); }
  // Never throws; none when neither cache knows the chat.
  QCoro::Task<std::optional<ChatConversation>> read(qint64 chatId, std::shared_ptr<ChatRowCache> rows);

 private:
  std::shared_ptr<ChatMetaDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
};

}  // namespace halvoren
