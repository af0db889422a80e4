// ChatDraftWatches: all chats' drafts as one live value, from one watched read of the drafts' rows. The chat
// list follows its rows' drafts through it: a list of 500 chats asks the database once at start (and once
// after each write to the key-value table), and needs one listener, not one per chat.
//
//   auto watches = std::make_shared<ChatDraftWatches>(kv, u"chat.draft."_s);
//   Subscription s = watches->watchAll().listen([](const QHash<qint64, QString>& drafts) { … });
//
// A stream gives every draft by chat id once the rows are read, then all of them after each change of any
// (a write beside the drafts hands nothing on); one listener per stream. The shared read runs while some
// stream has a listener. UI thread only; the key-value store must outlive the streams' listeners.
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

  foundation::Stream<QHash<qint64, QString>> watchAll();

 private:
  struct Watcher {
    foundation::StreamController<QHash<qint64, QString>> out;
    bool listening = false;
  };

  void join(quint64 serial);
  void leave(quint64 serial);
  void receive(const QMap<QString, QString>& rows);
  void fail(const std::exception_ptr& error);

  std::shared_ptr<KvDao> kv_;
  QString prefix_;
  quint64 nextSerial_ = 0;
  // Each stream handed out and not yet left; its controller's callbacks reach it by serial.
  QHash<quint64, Watcher> watchers_;
  std::optional<QHash<qint64, QString>> drafts_;  // the latest read, once there is one
  foundation::Subscription rows_;
};

}  // namespace halvoren
