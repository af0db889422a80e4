#include "app/features/chat/data/outbox_message_store.h"

#include "app/features/chat/data/outbox_message_format_error.h"

namespace halvoren {

namespace {

bool ownedBy(const OutboxMessageEntity& row, qint64 ownerUserId) {
  return row.ownerUserId == QString::number(ownerUserId);
}

}  // namespace

OutboxMessageStore::OutboxMessageStore(std::shared_ptr<OutboxDao> dao,
                                       std::shared_ptr<const OutboxFileStore> files)
    : dao_(std::move(dao)), files_(std::move(files)) {}

AppOutboxMessagesCompanion OutboxMessageStore::rowFor(const OutboxMessage& message, qint64 ownerUserId) {
  return AppOutboxMessagesCompanion::insert(
      message.localId, message.chatId, message.createdAtMs, message.toPayload(),
      {.status = toWire(message.status), .ownerUserId = QString::number(ownerUserId)});
}

QCoro::Task<> OutboxMessageStore::save(OutboxMessage message, qint64 ownerUserId) {
  auto dao = dao_;
  co_await dao->upsert(rowFor(message, ownerUserId));
}

QCoro::Task<OutboxMessageStore::Pending> OutboxMessageStore::pending(qint64 ownerUserId) {
  auto dao = dao_;
  const QList<OutboxMessageEntity> rows = co_await dao->getPending(ownerUserId);
  Pending result;
  for (const OutboxMessageEntity& row : rows) {
    if (!ownedBy(row, ownerUserId)) continue;  // ownerless rows are never sent
    try {
      result.messages.append(OutboxMessage::fromPayload(row.payload));
    } catch (const OutboxMessageFormatError&) {
      result.unreadable.append(row.localId);
    }
  }
  co_return result;
}

QCoro::Task<QList<OutboxMessage>> OutboxMessageStore::forChat(qint64 chatId, qint64 ownerUserId) {
  auto dao = dao_;
  const QList<OutboxMessageEntity> rows = co_await dao->getByChat(chatId);
  QList<OutboxMessage> messages;
  for (const OutboxMessageEntity& row : rows) {
    if (ownedBy(row, ownerUserId)) messages.append(OutboxMessage::fromPayload(row.payload));
  }
  co_return messages;
}

QCoro::Task<std::optional<OutboxMessage>> OutboxMessageStore::find(qint64 ownerUserId, QString localId) {
  auto dao = dao_;
  const std::optional<OutboxMessageEntity> row = co_await dao->getById(localId);
  if (!row || !ownedBy(*row, ownerUserId)) co_return std::nullopt;
  co_return OutboxMessage::fromPayload(row->payload);
}

QCoro::Task<> OutboxMessageStore::remove(qint64 ownerUserId, QString localId) {
  auto dao = dao_;
  auto files = files_;
  const std::optional<OutboxMessageEntity> row = co_await dao->getById(localId);
  if (row && !ownedBy(*row, ownerUserId)) co_return;
  if (row) co_await dao->deleteById(localId);
  // The owner's folder of that message, also when a crash left it behind its row.
  files->deleteFor(ownerUserId, localId);
}

}  // namespace halvoren
