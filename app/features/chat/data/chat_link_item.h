// ChatLinkItem: one link of the links tab of a chat's information screen, as the server's content listing
// gives it (one per message). Its JSON form is the server's own (ChatLinkItemResponse), which is also what
// the link cache stores.
//
//   ChatLinkItem link = ChatLinkItem::fromResponse(wire);
//   row.setTitle(link.displayTitle());      // the title, else the URL's host without "www."
//
// Plain values; any thread.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren::api {
struct ChatLinkItemResponse;
}

namespace halvoren {

struct ChatLinkItem {
  qint64 messageId = 0;  // identifies the link within its chat
  foundation::DateTime sentAt;
  std::optional<qint64> senderId;
  std::optional<QString> senderName;
  QString messageType;
  std::optional<QString> url;
  std::optional<QString> title;
  std::optional<QString> description;
  std::optional<QString> siteName;
  std::optional<qint64> previewMediaUploadId;
  std::optional<QString> text;  // the message's text

  static ChatLinkItem fromResponse(const api::ChatLinkItemResponse& response);
  api::ChatLinkItemResponse toResponse() const;
  foundation::Json toJson() const;
  // Throws the model decoder's error when a required key is missing or mistyped.
  static ChatLinkItem fromJson(const foundation::Json& json);

  // The trimmed title; without one the URL's host, less a leading "www."; else the empty text.
  QString displayTitle() const;

  bool operator==(const ChatLinkItem&) const = default;
};

struct ChatLinkPage {
  QList<ChatLinkItem> items;
  std::optional<QString> nextCursor;
  bool hasMore = false;
  bool operator==(const ChatLinkPage&) const = default;
};

}  // namespace halvoren
