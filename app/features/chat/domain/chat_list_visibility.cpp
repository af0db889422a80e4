#include "app/features/chat/domain/chat_list_visibility.h"

namespace halvoren {

namespace {

bool passesRefinements(const ChatListItem& row, const ChatFolderRules& rules) {
  if (rules.onlyUnread && row.unreadCount <= 0) return false;
  if (rules.hideMuted && row.muted) return false;
  return true;
}

bool anyKindSet(const ChatFolderRules& rules) {
  return rules.includePersonal || rules.includeGroups || rules.includeChannels ||
         rules.includeWorkspaceNotice || rules.includeSmallGroups || rules.includeMinistries ||
         rules.includeTasks;
}

bool matchesAKind(const ChatListItem& row, const ChatFolderRules& rules) {
  return (rules.includePersonal && row.type == ChatType::PERSONAL && !row.workspaceNotice) ||
         (rules.includeGroups && row.type == ChatType::GROUP) ||
         (rules.includeChannels && row.type == ChatType::CHANNEL) ||
         (rules.includeWorkspaceNotice && row.workspaceNotice) ||
         (rules.includeSmallGroups && chatOriginIsSmallGroup(row.origin)) ||
         (rules.includeMinistries && chatOriginIsMinistry(row.origin)) ||
         (rules.includeTasks && chatOriginIsTask(row.origin));
}

}  // namespace

bool isListableChat(const api::ChatListItemResponse& row) {
  return row.type != ChatType::PERSONAL || row.lastMessage.has_value() || row.savedSelf || row.serviceChat;
}

QList<ChatListItem> listableChats(const QList<ChatListItem>& rows, const QSet<qint64>& blockedUserIds) {
  if (blockedUserIds.isEmpty()) return hideEmptyChats(rows);
  QList<ChatListItem> kept;
  kept.reserve(rows.size());
  for (const ChatListItem& row : rows) {
    if (row.peerUserId && blockedUserIds.contains(*row.peerUserId)) continue;
    kept.append(row);
  }
  return hideEmptyChats(kept);
}

QList<ChatListItem> hideEmptyChats(const QList<ChatListItem>& rows) {
  const auto visible = [](const ChatListItem& row) {
    return row.type != ChatType::PERSONAL || row.lastMessageAt.has_value() || row.pinned || row.savedSelf ||
           row.serviceChat;
  };
  if (std::all_of(rows.begin(), rows.end(), visible)) return rows;
  QList<ChatListItem> kept;
  for (const ChatListItem& row : rows) {
    if (visible(row)) kept.append(row);
  }
  return kept;
}

QList<ChatListItem> filterChatsByFolder(const QList<ChatListItem>& rows, const ChatFolderDef& folder) {
  if (folder.kind == ChatFolderKind::systemAll) return rows;
  const QSet<qint64> never(folder.neverChatIds.begin(), folder.neverChatIds.end());
  const QSet<qint64> always(folder.alwaysChatIds.begin(), folder.alwaysChatIds.end());
  const ChatFolderRules& rules = folder.rules;
  QList<ChatListItem> kept;
  for (const ChatListItem& row : rows) {
    if (never.contains(row.id)) continue;
    const bool shown = always.contains(row.id) ? (!rules.manualOnly || passesRefinements(row, rules))
                                               : chatMatchesFolderRules(row, rules);
    if (shown) kept.append(row);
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

bool chatOriginMayBeMissing(const QList<ChatListItem>& rows, const ChatFolderRules& rules) {
  if (rules.manualOnly) return false;
  if (!rules.includeSmallGroups && !rules.includeMinistries && !rules.includeTasks) return false;
  if (rows.isEmpty()) return false;
  return std::none_of(rows.begin(), rows.end(),
                      [](const ChatListItem& row) { return row.origin.has_value(); });
}

QList<ChatListItem> sortChatsPinnedFirst(const QList<ChatListItem>& rows) {
  if (std::none_of(rows.begin(), rows.end(), [](const ChatListItem& row) { return row.pinned; })) return rows;
  QList<ChatListItem> sorted;
  sorted.reserve(rows.size());
  for (const ChatListItem& row : rows) {
    if (row.pinned) sorted.append(row);
  }
  for (const ChatListItem& row : rows) {
    if (!row.pinned) sorted.append(row);
  }
  return sorted;
}

}  // namespace halvoren
