// MinistryChatLink: one chat bound to a ministry. `id` is the link's own id, which the ministry's chat
// operations (unbind, delete, make default) address; `chatId` is the messenger chat, absent until the server
// has made it.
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
struct MinistryChatResponse;
}  // namespace api

struct MinistryChatLink {
  qint64 id = 0;
  qint64 ministryId = 0;
  QString title;
  bool isDefault = false;
  std::optional<qint64> chatId;
  std::optional<foundation::DateTime> archivedAt;
  std::optional<bool> viewerIsParticipant;

  static MinistryChatLink fromResponse(const api::MinistryChatResponse& reply);

  // Neither a messenger chat nor an archive time yet: the server is still making its chat.
  bool isPending() const { return !chatId && !archivedAt; }

  bool operator==(const MinistryChatLink&) const = default;
};

}  // namespace halvoren
