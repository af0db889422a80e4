// Which chats the chats list shows: the listable wire rows, blocked peers and empty personal chats, the
// folder filter with its rules, and pinned rows first.
//
//   ChatRows rows = listableChats(items, blockedUserIds);        // what may be shown at all
//   rows = filterChatsByFolder(rows, selectedFolder);                      // the folder's share of them
//   rows = sortChatsPinnedFirst(rows);
//
// Each function keeps the input order (except sortChatsPinnedFirst) and returns the given list itself when
// nothing needs to change. The rows kept are shared with the list given, never copied. Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/features/chat/domain/listable_chat.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// Rows without a blocked peer, then without empty personal chats (hideEmptyChats).
ChatRows listableChats(const ChatRows& rows, const QSet<qint64>& blockedUserIds);
// Keeps every row that is not personal, has a last message, or is pinned, saved messages or the service chat.
ChatRows hideEmptyChats(const ChatRows& rows);

// The rows of the folder: the all-chats folder shows every row; otherwise never-shown chats are dropped
// first, always-shown chats stay (under manualOnly only when they pass the refinements), and the rest must
// match the rules.
ChatRows filterChatsByFolder(const ChatRows& rows, const ChatFolderDef& folder);
// The rules alone: one of the set kinds (any kind when none is set), then onlyUnread and hideMuted. Never
// true under manualOnly.
bool chatMatchesFolderRules(const ChatListItem& row, const ChatFolderRules& rules);

bool chatOriginIsSmallGroup(const std::optional<QString>& origin);  // "GROUP_CHAT" or "DISTRICT_CHAT"
bool chatOriginIsMinistry(const std::optional<QString>& origin);    // "MINISTRY_CHAT"
bool chatOriginIsTask(const std::optional<QString>& origin);        // "TASK"
// True when the rules ask for an origin-based kind but no loaded row carries an origin, so that the screen
// can say why the folder looks empty.
bool chatOriginMayBeMissing(const ChatRows& rows, const ChatFolderRules& rules);

// Pinned rows in their order, then the others in theirs; the list itself when none is pinned.
ChatRows sortChatsPinnedFirst(const ChatRows& rows);

}  // namespace halvoren
