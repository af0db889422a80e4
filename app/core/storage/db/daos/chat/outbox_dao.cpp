#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/core/storage/db/app_database.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

const QString kOldestFirst = u"\"created_at_ms\" ASC"_s;

SqlExpr ofLocalId(const QString& localId) { return SqlExpr(u"\"local_id\" = ?"_s, {SqlValue(localId)}); }

}  // namespace

OutboxDao::OutboxDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

void OutboxDao::upsertSync(SqlConnection& c, const AppOutboxMessagesCompanion& row) const {
  c.upsert(database_->appOutboxMessages(), row);
}

std::optional<OutboxMessageEntity> OutboxDao::getByIdSync(SqlConnection& c, const QString& localId) const {
  const auto rows = c.selectRows(database_->appOutboxMessages(), ofLocalId(localId), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

void OutboxDao::deleteByIdSync(SqlConnection& c, const QString& localId) const {
  c.deleteWhere(database_->appOutboxMessages(), ofLocalId(localId));
}

void OutboxDao::setStatusSync(SqlConnection& c, const QString& localId, const QString& status,
                              const QString& payload) const {
  c.update(database_->appOutboxMessages(), AppOutboxMessagesCompanion{.status = status, .payload = payload},
           ofLocalId(localId));
}

void OutboxDao::updatePayloadSync(SqlConnection& c, const QString& localId, const QString& payload) const {
  c.update(database_->appOutboxMessages(), AppOutboxMessagesCompanion{.payload = payload},
           ofLocalId(localId));
}

QList<OutboxMessageEntity> OutboxDao::getPendingSync(SqlConnection& c, qint64 userId) const {
  // A row without an owner is not drained for whoever happens to be signed in: it may be another user's.
  return c.selectRows(database_->appOutboxMessages(),
                      SqlExpr(u"\"status\" = ? AND \"owner_user_id\" = ?"_s,
                              {SqlValue(kPending), SqlValue(QString::number(userId))}),
                      kOldestFirst);
}

QList<OutboxMessageEntity> OutboxDao::getByChatSync(SqlConnection& c, qint64 chatId) const {
  return c.selectRows(database_->appOutboxMessages(), SqlExpr(u"\"chat_id\" = ?"_s, {SqlValue(chatId)}),
                      kOldestFirst);
}

void OutboxDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appOutboxMessages()); }

QCoro::Task<> OutboxDao::upsert(AppOutboxMessagesCompanion row) {
  auto job = [dao = *this, row](SqlConnection& c) { dao.upsertSync(c, row); };
  co_await database_->run(job);
}

QCoro::Task<std::optional<OutboxMessageEntity>> OutboxDao::getById(QString localId) {
  auto job = [dao = *this, localId](SqlConnection& c) { return dao.getByIdSync(c, localId); };
  co_return co_await database_->run(job);
}

QCoro::Task<> OutboxDao::deleteById(QString localId) {
  auto job = [dao = *this, localId](SqlConnection& c) { dao.deleteByIdSync(c, localId); };
  co_await database_->run(job);
}

QCoro::Task<> OutboxDao::setStatus(QString localId, QString status, QString payload) {
  auto job = [dao = *this, localId, status, payload](SqlConnection& c) {
    dao.setStatusSync(c, localId, status, payload);
  };
  co_await database_->run(job);
}

QCoro::Task<> OutboxDao::updatePayload(QString localId, QString payload) {
  auto job = [dao = *this, localId, payload](SqlConnection& c) {
    dao.updatePayloadSync(c, localId, payload);
  };
  co_await database_->run(job);
}

QCoro::Task<QList<OutboxMessageEntity>> OutboxDao::getPending(qint64 userId) {
  auto job = [dao = *this, userId](SqlConnection& c) { return dao.getPendingSync(c, userId); };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<OutboxMessageEntity>> OutboxDao::getByChat(qint64 chatId) {
  auto job = [dao = *this, chatId](SqlConnection& c) { return dao.getByChatSync(c, chatId); };
  co_return co_await database_->run(job);
}

QCoro::Task<> OutboxDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
