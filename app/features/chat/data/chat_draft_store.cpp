#include "app/features/chat/data/chat_draft_store.h"

#include "app/features/chat/data/chat_draft_watches.h"

namespace halvoren {

namespace {
const QString kChatDraftKeyPrefix = QStringLiteral("chat.draft.");
}  // namespace

ChatDraftStore::ChatDraftStore(std::shared_ptr<KvDao> kv)
    : kv_(std::move(kv)), watches_(std::make_shared<ChatDraftWatches>(kv_, kChatDraftKeyPrefix)) {}

QString ChatDraftStore::keyFor(qint64 chatId) { return kChatDraftKeyPrefix + QString::number(chatId); }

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

foundation::Stream<QHash<qint64, QString>> ChatDraftStore::watchAll() { return watches_->watchAll(); }

}  // namespace halvoren
