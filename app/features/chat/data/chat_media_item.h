// ChatMediaItem: one file of the media, files or voice tab of a chat's information screen, as the server's
// content listing gives it, and ChatMediaScope, the tab it belongs to. Its JSON form is the server's own
// (ChatMediaItemResponse), which is also what the media cache stores.
//
//   ChatMediaItem item = ChatMediaItem::fromResponse(wire);
//   if (item.isVideo()) …; proxy.media(item.mediaUploadId, item.largeVariant());
//   QString name = chatMediaFileDisplayName(item);          // "file-17.zip" when the item has no name
//   QList<int> ordinals = tabMediaOrdinals(items);          // 0, 1, 0, 2 for messages 7, 7, 9, 7
//
// Plain values; any thread.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/src/model/string_map.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren::api {
struct ChatMediaItemResponse;
}

namespace halvoren {

enum class ChatMediaScope { media, files, voice };

// "media", "files", "voice": the name stored in the cache rows.
QString toWire(ChatMediaScope scope);
// "ChatMediaScope." and the name.
QString toString(ChatMediaScope scope);
// Whether a new message of that wire type belongs to the tab: media takes "IMAGE", "VIDEO" and "ALBUM".
bool chatMediaScopeAccepts(ChatMediaScope scope, const QString& messageType);
// The "types" filter of the listing: none for media, ["FILE"] for files, ["VOICE"] for voice.
std::optional<QStringList> chatMediaScopeTypes(ChatMediaScope scope);

struct ChatMediaItem {
  qint64 mediaUploadId = 0;  // unique within a chat
  qint64 messageId = 0;
  foundation::DateTime sentAt;
  std::optional<qint64> senderId;
  std::optional<QString> senderName;
  QString messageType;  // of the carrying message: "IMAGE", "VIDEO", "ALBUM", "FILE", "VOICE"
  QString contentType;
  qint64 sizeBytes = 0;
  std::optional<QString> fileName;
  std::optional<qint64> durationMs;
  std::optional<qint64> width;
  std::optional<qint64> height;
  std::optional<qint64> posterMediaUploadId;
  api::StringMap<QString> thumbnails;  // by width in pixels as text ("240", "1280", …)

  static ChatMediaItem fromResponse(const api::ChatMediaItemResponse& response);
  api::ChatMediaItemResponse toResponse() const;
  foundation::Json toJson() const;
  // Throws the model decoder's error when a required key is missing or mistyped.
  static ChatMediaItem fromJson(const foundation::Json& json);

  bool isFile() const { return messageType == u"FILE"; }
  bool isVoice() const { return messageType == u"VOICE"; }
  // A file or voice note never is; otherwise the content type decides, then the message type.
  bool isVideo() const;
  bool gridThumbReady() const { return thumbnails.contains(QStringLiteral("240")); }
  bool hasLargeThumb() const {
    return thumbnails.contains(QStringLiteral("2560")) || thumbnails.contains(QStringLiteral("1280"));
  }
  // "thumb-2560", "thumb-1280" or "original": the variant of the chat media URL to show large.
  QString largeVariant() const;

  bool operator==(const ChatMediaItem&) const = default;
};

// The file name trimmed, or "file-" + the upload id with the content type's extension ("file-17.zip").
QString chatMediaFileDisplayName(const ChatMediaItem& item);
// For each item, how many items before it belong to the same message.
QList<int> tabMediaOrdinals(const QList<ChatMediaItem>& items);

struct ChatMediaPage {
  QList<ChatMediaItem> items;
  std::optional<QString> nextCursor;
  bool hasMore = false;
  bool operator==(const ChatMediaPage&) const = default;
};

}  // namespace halvoren
