// ChatDraftWatches: every chat's draft as a live value, from one watched read of all the drafts' rows. The
// chat list follows the draft of each of its chats; with one read for them all, a list of 500 chats asks the
// database once at start (and once after each write to the key-value table) instead of once per chat.
//
//   auto watches = std::make_shared<ChatDraftWatches>(kv);
//   Subscription s = watches->watch(42).listen([](const std::optional<QString>& draft) { … });
//
// A chat's stream gives its draft once the rows are read, then the draft after each change of it (none once
// removed); one listener per stream. The shared read runs while some chat's stream has a listener. UI thread
// only; the key-value store must outlive the streams' listeners.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/reactive/stream.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ChatDraftWatches : public std::enable_shared_from_this<ChatDraftWatches> {
 public:
  // `prefix`: the rows' keys, each followed by its chat's id.
  ChatDraftWatches(std::shared_ptr<KvDao> kv, QString prefix);

  foundation::Stream<std::optional<QString>> watch(qint64 chatId);

 private:
  struct Watcher {
    qint64 chatId = 0;
    foundation::StreamController<std::optional<QString>> out;
    bool listening = false;
    std::optional<std::optional<QString>> sent;  // the last draft handed on, once one was
  };

  void join(quint64 serial);
  void leave(quint64 serial);
  void receive(const QMap<QString, QString>& rows);
  void fail(const std::exception_ptr& error);
  void handOn(Watcher& watcher) const;

  std::shared_ptr<KvDao> kv_;
  QString prefix_;
  quint64 nextSerial_ = 0;
  // Each stream handed out and not yet left; its controller's callbacks reach it by serial.
  QHash<quint64, Watcher> watchers_;
  std::optional<QHash<qint64, QString>> drafts_;  // the latest read, once there is one
  foundation::Subscription rows_;
};

}  // namespace halvoren
