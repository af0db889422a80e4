// The folder menu, opened by a right click (a long press on touch) on a folder tab: edit and delete for the
// user's own folders, create and the folder settings for every folder.
//
//   foundation::spawn(showChatFolderMenu(&container, this, folder), u"[ChatFolders]"_s);
//
// The folder list is read once as the menu opens: at 30 folders "Create folder" shows the limit toast and
// opens nothing. "Delete folder" asks first and then changes the set through mutateChatFolders, unless the
// menu's context has gone meanwhile. UI thread only.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

enum class ChatFolderMenuAction { edit, create, manage, remove };

// The menu's actions, top to bottom: edit (own folders), create (when any folder is loaded), settings,
// delete (own folders).
QList<ChatFolderMenuAction> chatFolderMenuActions(const ChatFolderDef& folder, bool folderListEmpty);

QCoro::Task<> showChatFolderMenu(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                 ChatFolderDef folder);

inline const QString kChatFoldersSettingsPath = QStringLiteral("/settings/chat-folders");
inline const QString kChatFolderNewPath = QStringLiteral("/settings/chat-folders/edit");

}  // namespace halvoren
