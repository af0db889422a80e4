#include "app/features/chat/data/chat_draft_watches.h"

#include "app/core/storage/db/daos/kv/kv_prefix_reads.h"

namespace halvoren {

ChatDraftWatches::ChatDraftWatches(std::shared_ptr<KvDao> kv, QString prefix)
    : kv_(std::move(kv)), prefix_(std::move(prefix)) {}

foundation::Stream<QHash<qint64, QString>> ChatDraftWatches::watchAll() {
  const quint64 serial = nextSerial_++;
  Watcher& watcher = watchers_[serial];
  watcher.out = foundation::StreamController<QHash<qint64, QString>>::single();
  // Weak and by serial: the stream's state owns these callbacks, and this object owns that state.
  std::weak_ptr<ChatDraftWatches> weakSelf = weak_from_this();
  watcher.out.setOnListen([weakSelf, serial] {
    if (const auto self = weakSelf.lock()) self->join(serial);
  });
  watcher.out.setOnCancel([weakSelf, serial] {
    if (const auto self = weakSelf.lock()) self->leave(serial);
  });
  return watcher.out.stream();
}

void ChatDraftWatches::join(quint64 serial) {
  const auto it = watchers_.find(serial);
  if (it == watchers_.end()) return;
  it->listening = true;
  if (drafts_) it->out.add(*drafts_);
  if (rows_.isActive()) return;
  rows_ = watchKvPrefix(kv_, prefix_)
              .listen([this](const QMap<QString, QString>& rows) { receive(rows); },
                      [this](std::exception_ptr error) { fail(error); });
}

void ChatDraftWatches::leave(quint64 serial) {
  watchers_.remove(serial);
  for (const Watcher& watcher : std::as_const(watchers_)) {
    if (watcher.listening) return;
  }
  // Nobody follows the drafts any more: the next listener reads the rows afresh.
  rows_.cancel();
  drafts_.reset();
}

void ChatDraftWatches::receive(const QMap<QString, QString>& rows) {
  QHash<qint64, QString> drafts;
  drafts.reserve(rows.size());
  for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
    bool ok = false;
    const qint64 chatId = QStringView(it.key()).mid(prefix_.size()).toLongLong(&ok);
    if (ok) drafts.insert(chatId, it.value());
  }
  // Every write to the key-value table reads the rows again; only a change of some draft is handed on.
  if (drafts_ && *drafts_ == drafts) return;
  drafts_ = std::move(drafts);
  for (Watcher& watcher : watchers_) {
    if (watcher.listening) watcher.out.add(*drafts_);
  }
}

void ChatDraftWatches::fail(const std::exception_ptr& error) {
  for (Watcher& watcher : watchers_) {
    if (watcher.listening) watcher.out.addError(error);
  }
}

}  // namespace halvoren
