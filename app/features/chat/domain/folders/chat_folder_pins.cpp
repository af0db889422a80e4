#include "app/features/chat/domain/folders/chat_folder_pins.h"

#include <QtCore/QSet>

namespace halvoren {

std::pair<QList<qint64>, QList<qint64>> normalizedChatFolderPins(const QList<qint64>& always,
                                                                 const QList<qint64>& never) {
  QSet<qint64> seenNever;
  QList<qint64> cleanNever;
  for (qint64 id : never) {
    if (!seenNever.contains(id)) {
      seenNever.insert(id);
      cleanNever.append(id);
    }
  }
  QSet<qint64> seenAlways;
  QList<qint64> cleanAlways;
  for (qint64 id : always) {
    if (!seenNever.contains(id) && !seenAlways.contains(id)) {
      seenAlways.insert(id);
      cleanAlways.append(id);
    }
  }
  return {cleanAlways, cleanNever};
}

ChatFolderDef withNormalizedChatFolderPins(ChatFolderDef folder) {
  auto [always, never] = normalizedChatFolderPins(folder.alwaysChatIds, folder.neverChatIds);
  folder.alwaysChatIds = std::move(always);
  folder.neverChatIds = std::move(never);
  return folder;
}

}  // namespace halvoren
