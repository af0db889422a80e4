#include "app/features/chat/data/chat_folder_all_chats_repair.h"

#include "app/features/chat/data/chat_folder_op_queue.h"

namespace halvoren {
namespace {

qsizetype firstAllChats(const QList<ChatFolderDef>& folders) {
  for (qsizetype i = 0; i < folders.size(); ++i) {
    if (folders[i].kind == ChatFolderKind::systemAll) return i;
  }
  return -1;
}

}  // namespace

QList<ChatFolderDef> moveAllChatsFolderFirst(const QList<ChatFolderDef>& folders) {
  const qsizetype at = firstAllChats(folders);
  if (at <= 0) return folders;
  QList<ChatFolderDef> moved = folders;
  moved.move(at, 0);
  return renumberChatFolders(std::move(moved));
}

QList<ChatFolderDef> repairAllChatsFolder(const QList<ChatFolderDef>& folders,
                                          const QList<ChatFolderDef>& serverFolders) {
  qsizetype count = 0;
  for (const ChatFolderDef& f : folders) count += f.kind == ChatFolderKind::systemAll ? 1 : 0;
  const qsizetype serverAt = firstAllChats(serverFolders);

  if (count == 1) return moveAllChatsFolderFirst(folders);

  if (count > 1) {
    qsizetype keep = -1;
    if (serverAt >= 0) {
      for (qsizetype i = 0; i < folders.size() && keep < 0; ++i) {
        if (folders[i].kind == ChatFolderKind::systemAll && folders[i].id == serverFolders[serverAt].id)
          keep = i;
      }
    }
    if (keep < 0) keep = firstAllChats(folders);
    QList<ChatFolderDef> repaired = folders;
    for (qsizetype i = 0; i < repaired.size(); ++i) {
      if (i != keep && repaired[i].kind == ChatFolderKind::systemAll)
        repaired[i].kind = ChatFolderKind::custom;
    }
    return moveAllChatsFolderFirst(renumberChatFolders(std::move(repaired)));
  }

  const ChatFolderDef head = serverAt >= 0 ? serverFolders[serverAt] : builtInAllChatsFolder();
  QList<ChatFolderDef> repaired{head};
  for (const ChatFolderDef& f : folders) {
    if (f.id != head.id) repaired.append(f);
  }
  return renumberChatFolders(std::move(repaired));
}

}  // namespace halvoren
