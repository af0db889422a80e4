// What the folder bar shows: one tab per shown folder (its label, glyph, unread counter, screen-reader
// label and key) and which tab is marked.
//
//   ChatFolderBarModel bar = chatFolderBarModel(folders, selected, prefs, chats, strings);
//   segmentedBar->setSegments(bar.segments);
//   segmentedBar->setSelectedIndex(bar.selectedIndex);
//
// `chats` are the listable chats (blocked peers and empty chats already left out). Pure; UI thread (texts).
#pragma once

#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/features/chat/application/folder_state/chat_folder_display_prefs.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/l10n/chat_folders_strings.h"

#include <QtCore/QList>

namespace halvoren {

struct ChatFolderBarModel {
  QList<ChatFolderDef> folders;  // the folders that have a tab, in the list's order
  QList<HalvorenSegment> segments;
  int selectedIndex = 0;
};

// The unread messages of the folder's chats that are not muted.
qint64 chatFolderUnreadCount(const ChatRows& chats, const ChatFolderDef& folder);

ChatFolderBarModel chatFolderBarModel(const QList<ChatFolderDef>& folders, const ChatFolderDef& selected,
                                      const ChatFolderDisplayPrefs& prefs, const ChatRows& chats,
                                      const ChatFoldersStrings& strings);

}  // namespace halvoren
