#include "app/core/realtime/user_realtime_event.h"

#include "foundation/json/json.h"
#include "foundation/json/lenient_json.h"

namespace halvoren {

namespace {

using foundation::Json;

const Json* field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<qint64> lenientInt(const Json& object, const char* key) {
  const Json* value = field(object, key);
  return value ? foundation::lenientJsonInteger(*value) : std::nullopt;
}

// A text value trimmed; empty or not a text counts as absent.
std::optional<QString> cleanText(const Json& object, const char* key) {
  const Json* value = field(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  QString text = foundation::jsonString(*value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// A text value exactly as sent; empty when absent or not a text.
QString textAsSent(const Json& object, const char* key) {
  const Json* value = field(object, key);
  return value && value->is_string() ? foundation::jsonString(*value) : QString();
}

QList<ChatActivityMedia> mediaList(const Json& object) {
  QList<ChatActivityMedia> media;
  const Json* list = field(object, "media");
  if (!list || !list->is_array()) return media;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    const auto id = lenientInt(entry, "mediaUploadId");
    const Json* kind = field(entry, "kind");
    if (!id || !kind || !kind->is_string()) continue;
    ChatActivityMedia item;
    item.mediaUploadId = *id;
    item.kind = foundation::jsonString(*kind);
    item.sizeBytes = lenientInt(entry, "sizeBytes");
    const Json* ready = field(entry, "thumbnailsReady");
    item.thumbnailsReady = ready && ready->is_boolean() && ready->get<bool>();
    media.append(item);
  }
  return media;
}

std::optional<UserRealtimeEvent> fromObject(const Json& o, const QString& event) {
  if (event == QStringLiteral("chat.activity")) {
    const auto chatId = lenientInt(o, "chatId");
    if (!chatId) return std::nullopt;
    ChatActivityEvent e;
    e.chatId = *chatId;
    e.unreadCount = lenientInt(o, "unreadCount").value_or(0);
    e.preview = textAsSent(o, "preview");
    e.lastMessageId = lenientInt(o, "lastMessageId");
    e.senderId = lenientInt(o, "senderId");
    e.senderName = cleanText(o, "senderName");
    e.kind = cleanText(o, "kind");
    e.messageType = cleanText(o, "messageType");
    e.media = mediaList(o);
    return e;
  }
  if (event == QStringLiteral("chat.created")) {
    const auto chatId = lenientInt(o, "chatId");
    if (!chatId) return std::nullopt;
    return ChatCreatedEvent{*chatId, cleanText(o, "type"), cleanText(o, "name")};
  }
  if (event == QStringLiteral("chat.removed")) {
    const auto chatId = lenientInt(o, "chatId");
    if (!chatId) return std::nullopt;
    return ChatRemovedEvent{*chatId, cleanText(o, "reason")};
  }
  if (event == QStringLiteral("chat.participant.self")) {
    const auto chatId = lenientInt(o, "chatId");
    if (!chatId) return std::nullopt;
    return ChatParticipantSelfEvent{*chatId, textAsSent(o, "action"), lenientInt(o, "actorId")};
  }
  if (event == QStringLiteral("auth.otp")) {
    const auto code = cleanText(o, "code");
    const auto eventId = cleanText(o, "eventId");
    if (!code || !eventId) return std::nullopt;
    return AuthOtpEvent{*code, *eventId, lenientInt(o, "expiresIn")};
  }
  if (event == QStringLiteral("user.profile.changed")) {
    const auto userId = lenientInt(o, "userId");
    if (!userId) return std::nullopt;
    return UserProfileChangedEvent{*userId, cleanText(o, "firstName"), cleanText(o, "lastName"),
                                   cleanText(o, "username"), cleanText(o, "avatarUrl")};
  }
  if (event == QStringLiteral("group.survey_available")) {
    const auto groupId = lenientInt(o, "groupId");
    const auto meetingId = lenientInt(o, "meetingId");
    if (!groupId || !meetingId) return std::nullopt;
    return GroupSurveyAvailableEvent{*groupId, *meetingId, cleanText(o, "scheduledDate"),
                                     cleanText(o, "reason")};
  }
  if (event == QStringLiteral("message.pinned") || event == QStringLiteral("message.unpinned")) {
    const auto chatId = lenientInt(o, "chatId");
    if (!chatId) return std::nullopt;
    return UserPinsChangedEvent{*chatId};
  }
  return std::nullopt;
}

}  // namespace

std::optional<UserRealtimeEvent> readUserRealtimeEvent(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const Json* event = field(data, "event");
  if (!event || !event->is_string()) return std::nullopt;
  return fromObject(data, foundation::jsonString(*event));
}

std::optional<UserRealtimeEvent> parseUserRealtimeEvent(QByteArrayView bytes) {
  const auto parsed = foundation::parseJsonObjectStrictly(bytes);
  return parsed ? readUserRealtimeEvent(*parsed) : std::nullopt;
}

}  // namespace halvoren
