// UserRealtimeEvent: a typed publication of the signed-in user's channel ("user:" + id), and its reader.
//
// readUserRealtimeEvent never throws: a value that is not a JSON object with a known text "event" and its
// required fields gives nothing. Integers are read leniently (integer, truncated number or decimal text);
// "clean" texts are trimmed and count as absent when empty. parseUserRealtimeEvent reads text (tests): bytes
// that are not strict UTF-8 JSON give nothing.
//
//   if (auto event = readUserRealtimeEvent(publication.json())) {
//     if (const auto* a = std::get_if<ChatActivityEvent>(&*event)) patchChatList(a->chatId, a->unreadCount);
//   }
//
// The stream of these events for the signed-in user is userRealtimeEventsProvider (realtime_providers.h).
// Value types.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

struct ChatActivityMedia {
  qint64 mediaUploadId = 0;
  QString kind;
  std::optional<qint64> sizeBytes;
  bool thumbnailsReady = false;
  bool operator==(const ChatActivityMedia&) const = default;
};

// "chat.activity"
struct ChatActivityEvent {
  qint64 chatId = 0;
  qint64 unreadCount = 0;
  QString preview;
  std::optional<qint64> lastMessageId;
  std::optional<qint64> senderId;
  std::optional<QString> senderName;
  std::optional<QString> kind;
  std::optional<QString> messageType;
  QList<ChatActivityMedia> media;
  bool operator==(const ChatActivityEvent&) const = default;
};

// "chat.created"
struct ChatCreatedEvent {
  qint64 chatId = 0;
  std::optional<QString> type;
  std::optional<QString> name;
  bool operator==(const ChatCreatedEvent&) const = default;
};

// "chat.removed"
struct ChatRemovedEvent {
  qint64 chatId = 0;
  std::optional<QString> reason;
  bool operator==(const ChatRemovedEvent&) const = default;
};

// "chat.participant.self"
struct ChatParticipantSelfEvent {
  qint64 chatId = 0;
  QString action;
  std::optional<qint64> actorId;
  bool operator==(const ChatParticipantSelfEvent&) const = default;
};

// "auth.otp"
struct AuthOtpEvent {
  QString code;
  QString eventId;
  std::optional<qint64> expiresIn;
  bool operator==(const AuthOtpEvent&) const = default;
};

// "user.profile.changed"
struct UserProfileChangedEvent {
  qint64 userId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  bool operator==(const UserProfileChangedEvent&) const = default;
};

// "group.survey_available"
struct GroupSurveyAvailableEvent {
  qint64 groupId = 0;
  qint64 meetingId = 0;
  std::optional<QString> scheduledDate;
  std::optional<QString> reason;
  bool operator==(const GroupSurveyAvailableEvent&) const = default;
};

// "message.pinned" and "message.unpinned"
struct UserPinsChangedEvent {
  qint64 chatId = 0;
  bool operator==(const UserPinsChangedEvent&) const = default;
};

using UserRealtimeEvent =
    std::variant<ChatActivityEvent, ChatCreatedEvent, ChatRemovedEvent, ChatParticipantSelfEvent,
                 AuthOtpEvent, UserProfileChangedEvent, GroupSurveyAvailableEvent, UserPinsChangedEvent>;

std::optional<UserRealtimeEvent> readUserRealtimeEvent(const foundation::Json& data);
// A name of its own, not an overload: a QByteArray converts silently to a JSON string of its text.
std::optional<UserRealtimeEvent> parseUserRealtimeEvent(QByteArrayView bytes);

}  // namespace halvoren
