// GroupChatLink: one chat bound to a group. `id` is the link's own id, which the group's chat operations
// (unbind, delete, make default) address; `chatId` is the messenger chat, absent until the server has made it.
//
//   if (link.chatId) openChat(*link.chatId); else showPreparing();
//
// A value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct GroupChatResponse;
}  // namespace api

struct GroupChatLink {
  qint64 id = 0;
  qint64 groupId = 0;
  QString title;
  bool isDefault = false;
  std::optional<qint64> chatId;
  std::optional<foundation::DateTime> archivedAt;
  std::optional<bool> viewerIsParticipant;

  static GroupChatLink fromResponse(const api::GroupChatResponse& reply);

  bool operator==(const GroupChatLink&) const = default;
};

}  // namespace halvoren
