// TeamChatEntry: one chat of a team (a group, a ministry) as its chats section lists it — the link's own
// fields with what the user's chat list knows of its chat (picture, unread count, the row's second line).
// teamChatEntriesOf makes the section's entries from the team's links (any record with `id`, `title`,
// `isDefault`, `chatId`, `archivedAt` and `viewerIsParticipant`) and the chat list's rows (any row with `id`,
// `avatarUrl()` and `unreadCount`), so that each team feature keeps its own types.
//
//   QList<TeamChatEntry> entries = teamChatEntriesOf(links, chatRows, [&](const GroupChatLink& l, const
//       std::optional<ChatListItem>& chat) { return groupChatRowSubtitle(s, m, l, chat); });
//
// Values and pure rules; any thread.
#pragma once

#include "app/core/teams/chats/team_chat_link_rules.h"
#include "app/core/teams/chats/team_chat_row.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TeamChatEntry {
  qint64 linkId = 0;
  QString title;
  bool isDefault = false;
  std::optional<qint64> chatId;
  // A tap opens the chat (teamChatLinkOpens).
  bool opens = false;
  TeamChatRowState state = TeamChatRowState::ready;
  std::optional<QString> avatarUrl;
  qint64 unreadCount = 0;
  QString subtitle;

  bool operator==(const TeamChatEntry&) const = default;
};

// The link's own part of its entry.
template <typename Link>
TeamChatEntry teamChatEntryOf(const Link& link) {
  return TeamChatEntry{.linkId = link.id,
                       .title = link.title,
                       .isDefault = link.isDefault,
                       .chatId = link.chatId,
                       .opens = teamChatLinkOpens(link),
                       .state = teamChatRowState(link)};
}

// The entries of the links the section lists (visibleTeamChatLinks), in their order.
template <typename Link, typename Chat, typename SubtitleOf>
QList<TeamChatEntry> teamChatEntriesOf(const QList<Link>& links, const QList<Chat>& chats,
                                       SubtitleOf subtitleOf) {
  QHash<qint64, const Chat*> chatsById;
  for (const Chat& chat : chats) chatsById.insert(chat.id, &chat);
  QList<TeamChatEntry> entries;
  for (const Link& link : visibleTeamChatLinks(links)) {
    std::optional<Chat> chat;
    if (link.chatId) {
      if (const Chat* found = chatsById.value(*link.chatId, nullptr)) chat = *found;
    }
    TeamChatEntry entry = teamChatEntryOf(link);
    if (chat) {
      entry.avatarUrl = chat->avatarUrl();
      entry.unreadCount = chat->unreadCount;
    }
    entry.subtitle = subtitleOf(link, chat);
    entries.append(std::move(entry));
  }
  return entries;
}

}  // namespace halvoren
