// ChatFolderOp: one queued folder edit — an upsert of a whole folder, a delete of a folder id, or a new
// order of the folder bar. Edits apply to the local set at once and wait in the queue until a
// synchronisation replays them onto the server's set.
//
//   ChatFolderOp op = ChatFolderOp::upsert(folder);    // seq 0: the queue numbers it when it is enqueued
//   op.key();                                          // the folder id; "#order" for a reorder
//
// Two queued operations never share a key: a later edit of the same thing replaces the earlier one. A value
// type; any thread.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <variant>

namespace halvoren {

struct ChatFolderUpsertOp {
  ChatFolderDef folder;
  bool operator==(const ChatFolderUpsertOp&) const = default;
};

struct ChatFolderDeleteOp {
  QString id;
  bool operator==(const ChatFolderDeleteOp&) const = default;
};

struct ChatFolderReorderOp {
  QList<QString> ids;
  bool operator==(const ChatFolderReorderOp&) const = default;
};

struct ChatFolderOp {
  qint64 seq = 0;  // place in the queue: positive, unique, growing in queue order
  std::variant<ChatFolderUpsertOp, ChatFolderDeleteOp, ChatFolderReorderOp> change;

  static ChatFolderOp upsert(ChatFolderDef folder) { return {0, ChatFolderUpsertOp{std::move(folder)}}; }
  static ChatFolderOp remove(QString id) { return {0, ChatFolderDeleteOp{std::move(id)}}; }
  static ChatFolderOp reorder(QList<QString> ids) { return {0, ChatFolderReorderOp{std::move(ids)}}; }

  QString key() const;
  // "ChatFolderUpsertOp(seq: 3, folder: f1)", "ChatFolderDeleteOp(seq: 1, id: f1)",
  // "ChatFolderReorderOp(seq: 2, ids: a,b)".
  QString toString() const;

  bool operator==(const ChatFolderOp&) const = default;
};

}  // namespace halvoren
