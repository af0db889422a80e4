#include "app/features/chat/domain/chat_list_visibility.h"

namespace halvoren {

namespace {

bool passesRefinements(const ChatListItem& row, const ChatFolderRules& rules) {
  if (rules.onlyUnread && row.unreadCount <= 0) return false;
  if (rules.hideMuted && row.muted()) return false;
  return true;
}

bool anyKindSet(const ChatFolderRules& rules) {
  return rules.includePersonal || rules.includeGroups || rules.includeChannels ||
         rules.includeWorkspaceNotice || rules.includeSmallGroups || rules.includeMinistries ||
         rules.includeTasks;
}

bool matchesAKind(const ChatListItem& row, const ChatFolderRules& rules) {
  return (rules.includePersonal && row.type() == ChatType::PERSONAL && !row.workspaceNotice()) ||
         (rules.includeGroups && row.type() == ChatType::GROUP) ||
         (rules.includeChannels && row.type() == ChatType::CHANNEL) ||
         (rules.includeWorkspaceNotice && row.workspaceNotice()) ||
         (rules.includeSmallGroups && chatOriginIsSmallGroup(row.origin())) ||
         (rules.includeMinistries && chatOriginIsMinistry(row.origin())) ||
         (rules.includeTasks && chatOriginIsTask(row.origin()));
}

}  // namespace

bool isListableChat(const api::ChatListItemResponse& row) {
  return row.type != ChatType::PERSONAL || row.lastMessage.has_value() || row.savedSelf || row.serviceChat;
}

ChatRows listableChats(const ChatRows& rows, const QSet<qint64>& blockedUserIds) {
  if (blockedUserIds.isEmpty()) return hideEmptyChats(rows);
  ChatRows kept;
  kept.reserve(rows.size());
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (it->peerUserId() && blockedUserIds.contains(*it->peerUserId())) continue;
    kept.append(it.row());
  }
  return hideEmptyChats(kept);
}

ChatRows hideEmptyChats(const ChatRows& rows) {
  const auto visible = [](const ChatListItem& row) {
    return row.type() != ChatType::PERSONAL || row.lastMessageAt.has_value() || row.pinned() ||
           row.savedSelf() || row.serviceChat();
  };
  if (std::all_of(rows.begin(), rows.end(), visible)) return rows;
  ChatRows kept;
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (visible(*it)) kept.append(it.row());
  }
  return kept;
}

ChatRows filterChatsByFolder(const ChatRows& rows, const ChatFolderDef& folder) {
  if (folder.kind == ChatFolderKind::systemAll) return rows;
  const QSet<qint64> never(folder.neverChatIds.begin(), folder.neverChatIds.end());
  const QSet<qint64> always(folder.alwaysChatIds.begin(), folder.alwaysChatIds.end());
  const ChatFolderRules& rules = folder.rules;
  ChatRows kept;
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    const ChatListItem& row = *it;
    if (never.contains(row.id)) continue;
    const bool shown = always.contains(row.id) ? (!rules.manualOnly || passesRefinements(row, rules))
                                               : chatMatchesFolderRules(row, rules);
    if (shown) kept.append(it.row());
  }
  return kept;
}

bool chatMatchesFolderRules(const ChatListItem& row, const ChatFolderRules& rules) {
  if (rules.manualOnly) return false;
  if (anyKindSet(rules) && !matchesAKind(row, rules)) return false;
  return passesRefinements(row, rules);
}

bool chatOriginIsSmallGroup(const std::optional<QString>& origin) {
  return origin == u"GROUP_CHAT" || origin == u"DISTRICT_CHAT";
}

bool chatOriginIsMinistry(const std::optional<QString>& origin) { return origin == u"MINISTRY_CHAT"; }

bool chatOriginIsTask(const std::optional<QString>& origin) { return origin == u"TASK"; }

bool chatOriginMayBeMissing(const ChatRows& rows, const ChatFolderRules& rules) {
  if (rules.manualOnly) return false;
  if (!rules.includeSmallGroups && !rules.includeMinistries && !rules.includeTasks) return false;
  if (rows.isEmpty()) return false;
  return std::none_of(rows.begin(), rows.end(),
                      [](const ChatListItem& row) { return row.origin().has_value(); });
}

ChatRows sortChatsPinnedFirst(const ChatRows& rows) {
  if (std::none_of(rows.begin(), rows.end(), [](const ChatListItem& row) { return row.pinned(); }))
    return rows;
  ChatRows sorted;
  sorted.reserve(rows.size());
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (it->pinned()) sorted.append(it.row());
  }
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (!it->pinned()) sorted.append(it.row());
  }
  return sorted;
}

}  // namespace halvoren
