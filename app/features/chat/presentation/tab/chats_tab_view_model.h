// ChatsTabView: what the chats tab shows for one build of its inputs — the rows of the selected folder
// (merged with the server's hits and split into name and message sections while a query is typed), the
// entries above them (other spaces, acquaintance requests, archive), the contacts the query finds with whom
// there is no chat yet, and, when there are neither chats nor such contacts, which
// empty notice stands in their place and whether it stands alone or under the other-spaces entry.
//
//   ChatsTabInputs in{.rows = rows, .query = query, .folder = folder, .archivedCount = 3};
//   ChatsTabView view = chatsTabView(in);
//   if (view.layout == ChatsTabLayout::list) rowsView->setItems(view.titleMatches + view.contentMatches,
//   now);
//
// Pure; any thread.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/chat/application/folder_state/chat_folder_display_prefs.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ChatsTabEntry { otherWorkspaces, introRequests, archive };

enum class ChatsTabEmpty {
  none,
  searchUnsettled,    // an empty box while the server search runs
  manualFolderEmpty,  // "No chat has been added to this folder yet" with "Add chats"
  toppingUp,          // "Looking further…"
  topUpCeiling,       // "Nothing among the first N chats" with "Look further"
  nothingFound,       // searching
  noChatsInSpace,     // the list variant under the other-spaces entry
  noChats,            // the all-chats folder
  originUnsupported,  // a folder of origin kinds whose marker no row carries
  folderEmpty,
};

// The empty notice alone, the other-spaces entry over it, or the list.
enum class ChatsTabLayout { emptyOnly, otherWorkspacesThenEmpty, list };

struct ChatsTabInputs {
  ChatRows rows;
  QString query;
  // The server's hits for the query; none while they load.
  std::optional<ChatRows> serverHits;
  ChatFolderDef folder;
  ChatFolderTopUpStatus topUp = ChatFolderTopUpStatus::idle;
  QSet<qint64> blockedUserIds;
  int archivedCount = 0;
  int introRequestsCount = 0;
  bool scopeFilterOn = false;
  // The titles the saved-messages and service chats are matched by.
  QString savedTitle;
  QString serviceTitle;
  // The address book, offered while searching to a user who may start conversations; with the scope filter
  // on, only the contacts of the active workspace.
  QList<Contact> contacts;
  bool canStartChats = true;
  std::optional<qint64> activeWorkspaceId;
};

struct ChatsTabView {
  bool searching = false;
  bool searchSettled = true;
  ChatRows titleMatches;
  ChatRows contentMatches;
  // Shown between the two sections: people to start a chat with.
  QList<Contact> contacts;
  QList<ChatsTabEntry> entries;
  ChatsTabLayout layout = ChatsTabLayout::list;
  ChatsTabEmpty empty = ChatsTabEmpty::none;
  bool showTopUpRow = false;

  bool operator==(const ChatsTabView&) const = default;
};

ChatsTabView chatsTabView(const ChatsTabInputs& in);

}  // namespace halvoren
