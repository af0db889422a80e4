// How folders are named and found: the label of a folder tab, the name every list row and dialog gives a
// folder, the human name of an icon key, the icon search, and the text of a broken folder limit.
//
//   const ChatFoldersStrings strings = ChatFoldersStrings::of(this);
//   chatFolderLabel(folder, strings);          // none for a custom folder without a title: the tab shows its
//   icon chatFolderRowLabel(folder, strings);       // that label, else the icon's name ("Music" / "Ноты")
//   searchChatFolderIcons(u" MUSIC"_s, [&](const QString& key) { return strings.chatFolderIconName(key); });
//
// Pure; UI thread (the texts come from the catalogue).
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/features/chat/domain/folders/chat_folder_limits.h"
#include "app/l10n/chat_folders_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

// The trimmed title when it is not blank; else "All" or "Unread" for the two system folders; none for a
// custom folder.
std::optional<QString> chatFolderLabel(const ChatFolderDef& folder, const ChatFoldersStrings& strings);
// chatFolderLabel, or the name of the folder's icon key when that gives none.
QString chatFolderRowLabel(const ChatFolderDef& folder, const ChatFoldersStrings& strings);
// The icon table's name of `key` in the strings' language; "Folder" for any other key and for none. Keys
// match exactly (case counts).
QString chatFolderIconName(const std::optional<QString>& key, const ChatFoldersStrings& strings);

// The icon keys, in the table's order, whose name (in the current language) or key contains the trimmed,
// lower-cased query; every key for a blank query.
QList<QString> searchChatFolderIcons(const QString& query,
                                     const std::function<QString(const QString&)>& nameOf);

// The message of a broken folder limit.
QString chatFolderLimitText(ChatFolderLimitKind kind, const ChatFoldersStrings& strings);

}  // namespace halvoren
