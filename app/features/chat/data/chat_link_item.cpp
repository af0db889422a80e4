#include "app/features/chat/data/chat_link_item.h"

#include "app/core/utils/shown_host.h"
#include "halvoren_api/model/chat_content_models.h"

#include <QtCore/QUrl>

namespace halvoren {

ChatLinkItem ChatLinkItem::fromResponse(const api::ChatLinkItemResponse& response) {
  return ChatLinkItem{
      .messageId = response.messageId,
      .sentAt = response.sentAt,
      .senderId = response.senderId,
      .senderName = response.senderName,
      .messageType = response.messageType,
      .url = response.url,
      .title = response.title,
      .description = response.description,
      .siteName = response.siteName,
      .previewMediaUploadId = response.previewMediaUploadId,
      .text = response.text,
  };
}

api::ChatLinkItemResponse ChatLinkItem::toResponse() const {
  api::ChatLinkItemResponse response;
  response.messageId = messageId;
  response.sentAt = sentAt;
  response.senderId = senderId;
  response.senderName = senderName;
  response.messageType = messageType;
  response.url = url;
  response.title = title;
  response.description = description;
  response.siteName = siteName;
  response.previewMediaUploadId = previewMediaUploadId;
  response.text = text;
  return response;
}

foundation::Json ChatLinkItem::toJson() const { return toResponse().toJson(); }

ChatLinkItem ChatLinkItem::fromJson(const foundation::Json& json) {
  return fromResponse(api::ChatLinkItemResponse::fromJson(json));
}

QString ChatLinkItem::displayTitle() const {
  const QString trimmed = title.value_or(QString()).trimmed();
  if (!trimmed.isEmpty()) return trimmed;
  if (!url) return {};
  const QString host = shownHostOf(QUrl(*url, QUrl::TolerantMode));
  if (host.startsWith(u"www.")) return host.mid(4);
  return host;
}

}  // namespace halvoren
