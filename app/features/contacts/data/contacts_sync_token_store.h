// ContactsSyncTokenStore: where the address book's sync token waits between passes — the opaque text the
// server hands back after the last page, which makes the next pass ask only for what changed since.
// KvContactsSyncTokenStore keeps it in the key-value table under "contacts:syncToken", so ending the session
// (which clears that table) makes the next pass a full snapshot.
//
//   std::optional<QString> token = co_await store->read();
//   co_await store->write(u"t42"_s, ticket);   // the ticket the pass took before its first page
//
// UI thread; the table outlives the store.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ContactsSyncTokenStore {
 public:
  virtual ~ContactsSyncTokenStore() = default;
  virtual QCoro::Task<std::optional<QString>> read() = 0;
  // Writes nothing once the session the ticket was taken in has ended: a token of the signed-out member
  // would make the next member's first pass a delta of someone else's address book.
  virtual QCoro::Task<> write(QString token, WriteTicket ticket) = 0;
  virtual QCoro::Task<> clear() = 0;
};

class KvContactsSyncTokenStore final : public ContactsSyncTokenStore {
 public:
  static inline const QString kKey = QStringLiteral("contacts:syncToken");

  explicit KvContactsSyncTokenStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<std::optional<QString>> read() override;
  QCoro::Task<> write(QString token, WriteTicket ticket) override;
  QCoro::Task<> clear() override;

 private:
  std::shared_ptr<KvDao> kv_;
};

}  // namespace halvoren
