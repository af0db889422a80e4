// The folder operation queue: its stored text (a JSON array under "chat.folders.pending.v1"), the rule that
// merges a new edit into it, and how the queued edits change a folder list.
//
//   QList<ChatFolderOp> queue = decodeChatFolderOps(stored);          // unusable elements are skipped
//   queue = enqueueChatFolderOp(queue, ChatFolderOp::upsert(folder));  // numbered, same key replaced, at the
//   end QList<ChatFolderDef> replayed = replayChatFolderOps(serverFolders, queue); queue =
//   withoutSentChatFolderOps(queue, {1, 2});                   // after a push of 1 and 2
//
// A replay applies each folder's latest edit after older edits of other folders and the latest reorder
// after the edits queued before it, then renumbers the positions. Pure; any thread.
#pragma once

#include "app/features/chat/data/chat_folder_op.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline const QString kChatFolderQueueKey = QStringLiteral("chat.folders.pending.v1");

// Compact JSON: [{"seq", "op": "upsert", "folder"} | {"seq", "op": "delete", "id"} | {"seq", "op": "order",
// "ids"}, …] in list order.
QString encodeChatFolderOps(const QList<ChatFolderOp>& ops);
// Absent, empty, non-JSON and non-array text give an empty queue; an unusable element is skipped. A "seq"
// that is not a number, or a folder value of the wrong type, throws ChatFolderFormatError.
QList<ChatFolderOp> decodeChatFolderOps(const std::optional<QString>& text);

// Numbers `op` one above the highest queued seq (1 for an empty queue), drops the queued operation with the
// same key and appends it.
QList<ChatFolderOp> enqueueChatFolderOp(const QList<ChatFolderOp>& queue, const ChatFolderOp& op);
QList<ChatFolderDef> applyChatFolderOp(const QList<ChatFolderDef>& folders, const ChatFolderOp& op);
QList<ChatFolderDef> renumberChatFolders(QList<ChatFolderDef> folders);
// A left fold of applyChatFolderOp over `ops`, then renumbered.
QList<ChatFolderDef> replayChatFolderOps(QList<ChatFolderDef> folders, const QList<ChatFolderOp>& ops);
// The queue without the operations of a pushed snapshot; those queued meanwhile stay, in order.
QList<ChatFolderOp> withoutSentChatFolderOps(const QList<ChatFolderOp>& queue, const QSet<qint64>& sent);

}  // namespace halvoren
