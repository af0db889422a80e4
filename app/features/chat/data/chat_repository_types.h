// The requests of ChatRepository that are not domain values of their own: the filters of a chat list fetch,
// the parts of a media message and the changes of a chat's settings or of the user's own membership (its
// pages are in chat_list_page.h and message_history_page.h).
//
//   ChatListPage page = co_await repo->listChats(meId, ChatListRequest{.cursor = next});
//   co_await repo->updateChat(chatId, ChatSettingsChange{.membersCanPin = false});   // only that key is sent
//
// Plain values; any thread.
#pragma once

#include "app/core/lists/list_scope.h"
#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// One fetch of the chat list. Only a first page of the main list (no cursor, not archived, no search text of
// two characters or more, no id list at all) is cached.
struct ChatListRequest {
  std::optional<ListScope> scope;  // sent as its wire value
  bool archived = false;
  std::optional<QString> cursor;
  std::optional<QList<qint64>> ids;  // sent only when not empty; an empty list still counts as given
  std::optional<QString> query;      // trimmed; sent only from two characters on
  int size = 30;
};

// What a media message carries besides its uploads.
struct MediaMessage {
  QList<qint64> mediaUploadIds;
  // Per attachment: "mediaUploadId", "durationMs", "width", "height", "posterMediaUploadId" as numbers;
  // fractions are dropped, values below 1 count as absent, objects without an upload id are skipped.
  std::optional<QList<foundation::Json>> attachmentsMeta;
  std::optional<foundation::Json> body;  // an object: the structured part the upload step produced
  std::optional<QString> caption;        // an empty caption is not sent
  std::optional<qint64> replyToMessageId;
};

// The settings a PATCH of a chat changes; absent ones are not sent.
struct ChatSettingsChange {
  std::optional<QString> name;
  std::optional<QString> description;
  std::optional<bool> historyVisibleToNewMembers;
  std::optional<bool> membersCanPin;
};

// The user's own flags for a chat; absent ones are not sent.
struct ChatMembershipChange {
  std::optional<bool> archived;
  std::optional<bool> muted;
  std::optional<bool> pinned;
};

}  // namespace halvoren
