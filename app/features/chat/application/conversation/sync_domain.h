// SyncDomain: the list keys under which an open chat's two retry loops report their sync status, so that
// the chat's top bar can show that the chat is syncing or offline.
//
//   ref.watch(listSyncStatusProvider(SyncDomain::messages(chatId)));
//
// Pure functions; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct SyncDomain {
  static QString messages(qint64 chatId) { return QStringLiteral("messages:") + QString::number(chatId); }
  static QString chatMeta(qint64 chatId) { return QStringLiteral("chatMeta:") + QString::number(chatId); }
};

}  // namespace halvoren
