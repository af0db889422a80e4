// ChatUnreadBreakdown: the server's count of unread messages of the user, in all and per workspace, for the
// workspace switcher and the chats screen.
//
//   ChatUnreadBreakdown b = ChatUnreadBreakdown::fromResponse(reply.data->data);
//   badge.setCount(b.unreadOf(workspaceId));
//   others.setCount(b.workspacesWithUnreadBesides(activeWorkspaceId));
//
// A plain value; any thread.
#pragma once

#include <QtCore/QHash>

#include <optional>

namespace halvoren::api {
struct ChatsUnreadTotalResponse;
}

namespace halvoren {

struct ChatUnreadBreakdown {
  qint64 total = 0;                   // never negative
  QHash<qint64, qint64> byWorkspace;  // only workspaces with at least 1

  // The reply's total (a negative one as 0) and its workspaces with unread messages; the count outside any
  // workspace is not kept.
  static ChatUnreadBreakdown fromResponse(const api::ChatsUnreadTotalResponse& response);

  qint64 unreadOf(qint64 workspaceId) const { return byWorkspace.value(workspaceId, 0); }
  // How many workspaces other than `workspaceId` (every one when absent) have unread messages.
  int workspacesWithUnreadBesides(std::optional<qint64> workspaceId) const;

  bool operator==(const ChatUnreadBreakdown&) const = default;
};

}  // namespace halvoren
