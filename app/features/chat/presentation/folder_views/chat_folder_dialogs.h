// The two confirmations of the folder screens: deleting a folder (its chats stay where they are) and
// replacing what the user typed in the folder editor with a ready-made preset.
//
//   if (!co_await confirmChatFolderDelete(this, folder)) co_return;
//   if (!alive) co_return;
//
// Both give true only when the primary button was pressed; any other way of closing gives false. UI thread
// only; the caller checks its own lifetime after the wait.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/async/task.h"

class QWidget;

namespace halvoren {

QCoro::Task<bool> confirmChatFolderDelete(QWidget* context, ChatFolderDef folder);
QCoro::Task<bool> confirmChatFolderPreset(QWidget* context, QString presetName);

}  // namespace halvoren
