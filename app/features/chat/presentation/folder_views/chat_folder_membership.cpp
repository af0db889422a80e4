#include "app/features/chat/presentation/folder_views/chat_folder_membership.h"

#include <QtCore/QSet>

namespace halvoren {

ChatFolderToggle chatFolderWithToggledChat(const ChatFolderDef& folder, qint64 chatId) {
  ChatFolderToggle change{folder, false, std::nullopt};
  if (folder.alwaysChatIds.contains(chatId)) {
    change.folder.alwaysChatIds.removeAll(chatId);
    return change;
  }
  change.added = true;
  change.folder.alwaysChatIds.append(chatId);
  change.folder.neverChatIds.removeAll(chatId);
  change.brokenLimit = violatedChatFolderLimit(change.folder);
  return change;
}

ChatFolderPicks::ChatFolderPicks(const QList<qint64>& initial) {
  for (qint64 id : initial) {
    if (!ids_.contains(id)) ids_.append(id);
  }
}

bool ChatFolderPicks::toggle(qint64 chatId) {
  if (ids_.removeAll(chatId) > 0) return true;
  if (atLimit()) return false;
  ids_.append(chatId);
  return true;
}

int ChatFolderPicks::hiddenCount(const ChatRows& shown) const {
  QSet<qint64> present;
  for (const ChatListItem& chat : shown) present.insert(chat.id);
  int hidden = 0;
  for (qint64 id : ids_) hidden += present.contains(id) ? 0 : 1;
  return hidden;
}

}  // namespace halvoren
