#include "app/features/contacts/data/contacts_sync_token_store.h"

namespace halvoren {

QCoro::Task<std::optional<QString>> KvContactsSyncTokenStore::read() {
  auto kv = kv_;
  co_return co_await kv->getString(kKey);
}

QCoro::Task<> KvContactsSyncTokenStore::write(QString token, WriteTicket ticket) {
  auto kv = kv_;
  co_await kv->setStringFor(kKey, std::move(token), ticket);
}

QCoro::Task<> KvContactsSyncTokenStore::clear() {
  auto kv = kv_;
  co_await kv->remove(kKey);
}

}  // namespace halvoren
