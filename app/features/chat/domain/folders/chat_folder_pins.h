// Clean-up of a folder's two hand-picked chat lists: no duplicates, and a chat excluded by hand is never
// also pinned. The folder editor applies it to every folder before saving it.
//
//   auto [always, never] = normalizedChatFolderPins({1, 2, 2, 3}, {3, 4, 4});   // {1, 2}, {3, 4}
//
// First occurrences keep their order. Pure; any thread.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include <QtCore/QList>

#include <utility>

namespace halvoren {

std::pair<QList<qint64>, QList<qint64>> normalizedChatFolderPins(const QList<qint64>& always,
                                                                 const QList<qint64>& never);
ChatFolderDef withNormalizedChatFolderPins(ChatFolderDef folder);

}  // namespace halvoren
