// The all-chats folder rule of every pushed folder set: exactly one all-chats folder, in front.
//
//   QList<ChatFolderDef> pushed = repairAllChatsFolder(replayed, serverFolders);
//   QList<ChatFolderDef> stored = moveAllChatsFolderFirst(serverFolders);
//
// Repair keeps one all-chats folder (the one with the server's all-chats id when there are several, else the
// first) and turns the others into custom folders; with none, it puts back the server's all-chats folder, or
// the built-in one when the server has none either. Positions are renumbered whenever the list changes.
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include <QtCore/QList>

namespace halvoren {

// The first all-chats folder moved to index 0 and the list renumbered; unchanged when it is already first or
// there is none.
QList<ChatFolderDef> moveAllChatsFolderFirst(const QList<ChatFolderDef>& folders);
QList<ChatFolderDef> repairAllChatsFolder(const QList<ChatFolderDef>& folders,
                                          const QList<ChatFolderDef>& serverFolders);

}  // namespace halvoren
