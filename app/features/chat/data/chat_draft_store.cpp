#include "app/features/chat/data/chat_draft_store.h"

namespace halvoren {

ChatDraftStore::ChatDraftStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

QString ChatDraftStore::keyFor(qint64 chatId) {
  return QStringLiteral("chat.draft.") + QString::number(chatId);
}

QCoro::Task<std::optional<QString>> ChatDraftStore::read(qint64 chatId) {
  auto kv = kv_;
  co_return co_await kv->getString(keyFor(chatId));
}

QCoro::Task<> ChatDraftStore::save(qint64 chatId, QString text) {
  auto kv = kv_;
  if (text.trimmed().isEmpty()) {
    co_await kv->remove(keyFor(chatId));
  } else {
    co_await kv->setString(keyFor(chatId), std::move(text));
  }
}

QCoro::Task<> ChatDraftStore::clear(qint64 chatId) {
  auto kv = kv_;
  co_await kv->remove(keyFor(chatId));
}

foundation::Stream<std::optional<QString>> ChatDraftStore::watch(qint64 chatId) {
  return kv_->watchString(keyFor(chatId));
}

}  // namespace halvoren
