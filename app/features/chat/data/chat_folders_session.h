// ChatFoldersSession: the folder store's generation at the moment a piece of work began. Every write of the
// store, clear() aside, checks it inside its transaction, so that work begun before a sign-out can never
// write after it.
//
//   ChatFoldersSession s = store->session();
//   co_await api->…;                                   // a sign-out may clear the store meanwhile
//   if (!co_await store->save(folders, s)) co_return;  // stale: nothing was written
//
// A value type; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct ChatFoldersSession {
  qint64 generation = 0;

  QString toString() const { return QStringLiteral("ChatFoldersSession(%1)").arg(generation); }
  bool operator==(const ChatFoldersSession&) const = default;
};

}  // namespace halvoren
