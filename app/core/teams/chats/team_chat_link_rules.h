// The rules of a team's chats on its links (a group's GroupChatLink, a ministry's MinistryChatLink:
// any record with `archivedAt`, `chatId` and `viewerIsParticipant`): which links it lists, the count its
// header shows, which rows open their chat, and which links are still waited for.
//
//   const QList<GroupChatLink> visible = visibleTeamChatLinks(links);
//   header->setCount(teamChatsHeaderCount(visible));
//   if (teamChatLinkOpens(link)) row->setOnTap(…);
//
// Pure; any thread.
#pragma once

#include <QtCore/QList>

#include <algorithm>
#include <optional>

namespace halvoren {

// A link whose chat the server is still making: neither a messenger chat nor an archive time yet.
template <typename Link>
bool teamChatLinkIsPending(const Link& link) {
  return !link.chatId && !link.archivedAt;
}

// The links the section lists: those not archived, in the server's order.
template <typename Link>
QList<Link> visibleTeamChatLinks(const QList<Link>& links) {
  QList<Link> visible;
  for (const Link& link : links) {
    if (!link.archivedAt) visible.append(link);
  }
  return visible;
}

// The header's count: the listed links that have a chat; none when that is 0.
template <typename Link>
std::optional<qint64> teamChatsHeaderCount(const QList<Link>& visible) {
  const qint64 count =
      std::count_if(visible.cbegin(), visible.cend(), [](const Link& l) { return l.chatId.has_value(); });
  if (count == 0) return std::nullopt;
  return count;
}

// Whether a row opens its chat: the chat exists and the viewer is not marked as outside it.
template <typename Link>
bool teamChatLinkOpens(const Link& link) {
  return link.chatId.has_value() && link.viewerIsParticipant != false;
}

}  // namespace halvoren
