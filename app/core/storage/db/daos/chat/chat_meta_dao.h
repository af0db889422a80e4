// ChatMetaDao: the last known details and participant list of each of the 100 most recently refreshed chats,
// each as one JSON snapshot (`chat_meta`, `chat_participants`), so an opened chat shows before the network
// answers. The JSON is the chat repository's; this object never looks inside it.
//
//   const WriteTicket ticket = metaDao->ticket();               // before the details are asked for
//   co_await metaDao->upsertMeta(chatId, detailsJson, clock.nowMs(), ticket);
//   std::optional<ChatMetaEntity> meta = co_await metaDao->getMeta(chatId);
//
// Each upsert and its trim to 100 rows is one transaction, per table; the chat just written always stays.
// Stateless; catches nothing. The *Sync members run on the database worker inside a caller's closure; the
// awaitable ones are UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "app/core/storage/db/tables/app_chat_meta.h"
#include "app/core/storage/db/tables/app_chat_participants.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class AppDatabase;

class ChatMetaDao {
 public:
  static constexpr int kCachedChats = 100;

  explicit ChatMetaDao(std::shared_ptr<AppDatabase> database);

  void upsertMetaSync(foundation::SqlConnection& c, qint64 chatId, const QString& payload,
                      qint64 nowMs) const;
  void upsertParticipantsSync(foundation::SqlConnection& c, qint64 chatId, const QString& payload,
                              qint64 nowMs) const;
  std::optional<ChatMetaEntity> getMetaSync(foundation::SqlConnection& c, qint64 chatId) const;
  std::optional<ChatParticipantsEntity> getParticipantsSync(foundation::SqlConnection& c,
                                                            qint64 chatId) const;
  // Both tables, in one transaction.
  void clearAllSync(foundation::SqlConnection& c) const;

  // Each write takes the ticket its work began with and writes nothing (false) once that session has ended
  // (AppDatabase::runFor).
  QCoro::Task<bool> upsertMeta(qint64 chatId, QString payload, qint64 nowMs, WriteTicket ticket);
  QCoro::Task<bool> upsertParticipants(qint64 chatId, QString payload, qint64 nowMs, WriteTicket ticket);
  QCoro::Task<std::optional<ChatMetaEntity>> getMeta(qint64 chatId);
  QCoro::Task<std::optional<ChatParticipantsEntity>> getParticipants(qint64 chatId);
  QCoro::Task<> clearAll();

  // The ticket of work beginning now.
  WriteTicket ticket() const;

 private:
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
