// ChatDraftStore: the unsent composer text of each chat, kept across leaving the chat and restarting the
// client as the key-value row "chat.draft.<chatId>".
//
//   co_await drafts->save(42, u"  see you "_s);     // stored exactly as typed, blanks included
//   co_await drafts->save(42, u"   "_s);            // a blank draft removes the row
//   std::optional<QString> d = co_await drafts->read(42);
//   Subscription s = drafts->watchAll().listen([](const QHash<qint64, QString>& byChat) { … });
//
// Drafts go with every other key-value row when the session is reset. The watches share one read of the
// drafts' rows (ChatDraftWatches). UI thread only; the key-value store must outlive the calls.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/task.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ChatDraftWatches;

class ChatDraftStore {
 public:
  explicit ChatDraftStore(std::shared_ptr<KvDao> kv);

  static QString keyFor(qint64 chatId);

  QCoro::Task<std::optional<QString>> read(qint64 chatId);
  // Stores `text` unchanged when it holds more than white space; otherwise removes the draft.
  QCoro::Task<> save(qint64 chatId, QString text);
  QCoro::Task<> clear(qint64 chatId);
  // Every chat's draft by chat id, then all of them after each change of any.
  foundation::Stream<QHash<qint64, QString>> watchAll();

 private:
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<ChatDraftWatches> watches_;
};

}  // namespace halvoren
