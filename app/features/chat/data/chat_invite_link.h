// The invite links of a group chat or channel: ChatInviteLink, a link just made (its token and the address
// to share), and ChatInviteSummary, one entry of the chat's invite list.
//
//   ChatInviteLink link = co_await repo->createInvite(chatId, 7, std::nullopt, true);
//   clipboard->setText(link.shareUrl());         // "https://<web host>/i/<token>"
//
// The server's status, creation time and author of a summary are not kept. Plain values; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct ChatInviteSummaryResponse;
}

struct ChatInviteLink {
  qint64 id = 0;
  QString token;

  // The product's public web address, "/i/" and the token (percent-encoded, so it stays one path segment);
  // what the deep-link intake recognises.
  QString shareUrl() const;
  bool operator==(const ChatInviteLink&) const = default;
};

struct ChatInviteSummary {
  qint64 id = 0;
  std::optional<qint64> maxUses;  // absent when the uses are unlimited, whatever the server's maxUses says
  qint64 usedCount = 0;
  std::optional<foundation::DateTime> expiresAt;

  static ChatInviteSummary fromResponse(const api::ChatInviteSummaryResponse& summary);
  bool operator==(const ChatInviteSummary&) const = default;
};

}  // namespace halvoren
