// OutboxMessageStore: the outbox's rows with their owner, and their files. Every row is written for the user
// who sent it and read back only for that user, so a message queued by one account is never sent by the
// next one to sign in; rows without an owner (from before rows carried one) are never read at all. Removing
// a row removes its folder in the outbox file store.
//
//   co_await store->save(message, currentUserId);                 // status column and payload together
//   OutboxMessageStore::Pending p = co_await store->pending(currentUserId);   // oldest first
//   co_await store->remove(currentUserId, message.localId);       // sent or discarded: row, then files
//
// UI thread only; the database work runs on its worker. Holds its collaborators; the object may go away
// while a call runs.
#pragma once

#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/features/chat/data/outbox_file_store.h"
#include "app/features/chat/data/outbox_message.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren {

class OutboxMessageStore {
 public:
  struct Pending {
    QList<OutboxMessage> messages;  // oldest first
    QStringList unreadable;         // local ids of rows whose payload cannot be read
  };

  OutboxMessageStore(std::shared_ptr<OutboxDao> dao, std::shared_ptr<const OutboxFileStore> files);

  // The row of `message` for `ownerUserId`: its status column is the message's status.
  static AppOutboxMessagesCompanion rowFor(const OutboxMessage& message, qint64 ownerUserId);

  // Inserts the row, or overwrites the row of the same local id.
  QCoro::Task<> save(OutboxMessage message, qint64 ownerUserId);
  // The owner's pending rows.
  QCoro::Task<Pending> pending(qint64 ownerUserId);
  // The owner's rows of the chat, whatever their status, oldest first. Throws OutboxMessageFormatError when
  // one of them cannot be read, so that the chat shows none rather than a partial queue.
  QCoro::Task<QList<OutboxMessage>> forChat(qint64 chatId, qint64 ownerUserId);
  // The owner's message of that local id; none when there is no such row of theirs. Throws
  // OutboxMessageFormatError when it cannot be read.
  QCoro::Task<std::optional<OutboxMessage>> find(qint64 ownerUserId, QString localId);
  // Deletes the owner's row and the owner's files of that message; a row of another user stays.
  QCoro::Task<> remove(qint64 ownerUserId, QString localId);

 private:
  std::shared_ptr<OutboxDao> dao_;
  std::shared_ptr<const OutboxFileStore> files_;
};

}  // namespace halvoren
