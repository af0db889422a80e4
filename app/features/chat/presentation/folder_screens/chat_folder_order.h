// What the folders screen computes from the folder set: the order after a row was dragged (a custom folder
// never lands before the All folder) and the text of the server's last refusal of the set.
//
//   const QList<QString> ids = orderedChatFolderIds(folders, from, to);   // then ChatFolders::reorder(ids)
//   banner->setText(chatFoldersRejectionText(*rejection, strings));
//
// Indexes are those a reorderable list reports: `to` counts the slot before the row it is dropped on, so a
// move down names the slot past the row. Pure; UI thread for the texts.
#pragma once

#include "app/features/chat/data/chat_folders_rejected_exception.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/l10n/chat_folder_screens_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

// The ids in their current order when the folder at `from` is missing or not custom.
QList<QString> orderedChatFolderIds(const QList<ChatFolderDef>& folders, int from, int to);

QString chatFoldersRejectionText(const ChatFoldersRejectedException& rejection,
                                 const ChatFolderScreensStrings& strings);

}  // namespace halvoren
