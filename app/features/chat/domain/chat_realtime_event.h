// ChatRealtimeEvent: one publication of a chat's realtime channel ("chat:" + chat id), typed by its "event"
// field, and readChatRealtimeEvent, the one reader of those publications (parseChatRealtimeEvent for text).
//
//   const auto event = readChatRealtimeEvent(publication.json(), currentUserId, clock.now());
//   if (!event) return;                                             // unusable: ignore it
//   if (const auto* created = std::get_if<IncomingMessageEvent>(&*event)) insert(created->message);
//
// The reader is lenient about JSON types (an integer may come as text; a malformed optional part is dropped
// on its own) and never throws. Values; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/chat_message_people.h"
#include "app/features/chat/domain/chat_realtime_event_kind.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

// "message.created", or a legacy publication without "event" that carries a message.
struct IncomingMessageEvent {
  ChatMessage message;
  bool operator==(const IncomingMessageEvent&) const = default;
};

// "message.edited"
struct MessageEditedEvent {
  qint64 messageId = 0;
  foundation::DateTime editedAt;
  QString content;
  QList<qint64> removedAttachmentIds;
  std::optional<QString> type;
  bool operator==(const MessageEditedEvent&) const = default;
};

// "message.deleted"
struct MessageDeletedEvent {
  qint64 messageId = 0;
  bool operator==(const MessageDeletedEvent&) const = default;
};

struct MessageMediaDeletedItem {
  qint64 messageId = 0;
  QList<qint64> mediaUploadIds;
  bool operator==(const MessageMediaDeletedItem&) const = default;
};

// "message.media.deleted": the messages stay, the listed media are gone.
struct MessageMediaDeletedEvent {
  QList<MessageMediaDeletedItem> items;  // never empty
  // Every media upload id of every item, each once, in first-seen order.
  QList<qint64> mediaUploadIds() const;
  bool operator==(const MessageMediaDeletedEvent&) const = default;
};

// "message.pinned": consumers reload the pins.
struct MessagePinnedEvent {
  bool operator==(const MessagePinnedEvent&) const = default;
};

// "message.unpinned": consumers reload the pins.
struct MessageUnpinnedEvent {
  bool operator==(const MessageUnpinnedEvent&) const = default;
};

struct ReactionTally {
  qint64 count = 0;
  QString emoji;
  QList<ChatUserPreview> reactors;
  bool operator==(const ReactionTally&) const = default;
};

// "reaction.updated": the message's whole reaction list (empty when none is left).
struct ReactionUpdatedEvent {
  qint64 messageId = 0;
  QList<ReactionTally> reactions;
  bool operator==(const ReactionUpdatedEvent&) const = default;
};

struct PollOptionTally {
  qint64 optionId = 0;
  qint64 voteCount = 0;
  QList<ChatUserPreview> voters;
  bool operator==(const PollOptionTally&) const = default;
};

// "poll.vote"
struct PollVoteEvent {
  qint64 messageId = 0;
  QList<PollOptionTally> options;
  qint64 totalVoters = 0;
  bool closed = false;
  bool operator==(const PollVoteEvent&) const = default;
};

// "post.comments.changed"
struct PostCommentsChangedEvent {
  qint64 messageId = 0;
  qint64 commentCount = 0;
  QList<ChatUserPreview> recentCommenters;
  bool operator==(const PostCommentsChangedEvent&) const = default;
};

// "question.answered"
struct QuestionAnsweredEvent {
  qint64 messageId = 0;
  QString status;
  qint64 answersCount = 0;
  bool operator==(const QuestionAnsweredEvent&) const = default;
};

// "chat.read", or a legacy publication with "lastReadMessageId".
struct ReadReceiptEvent {
  qint64 userId = -1;  // -1 when the publication names nobody
  qint64 lastReadMessageId = 0;
  std::optional<qint64> previousLastReadMessageId;
  bool operator==(const ReadReceiptEvent&) const = default;
};

// "chat.typing" from another user (own typing gives no event).
struct TypingEvent {
  qint64 userId = 0;
  QString displayName;
  bool operator==(const TypingEvent&) const = default;
};

// "chat.participant": consumers reload the participants.
struct ChatParticipantEvent {
  bool operator==(const ChatParticipantEvent&) const = default;
};

// "chat.updated": consumers reload the chat's details.
struct ChatUpdatedEvent {
  bool operator==(const ChatUpdatedEvent&) const = default;
};

// The event of one publication's payload, or none when it is unusable (not strict UTF-8, not a JSON object,
// an unknown "event", a required field missing or out of range). `currentUserId` is the signed-in user (-1
// when unknown); `now` stamps a message whose time is missing or unreadable.
std::optional<ChatRealtimeEvent> parseChatRealtimeEvent(QByteArrayView data, qint64 currentUserId,
                                                        const foundation::DateTime& now);
// The same for a payload already read as JSON (a publication as the realtime client hands it on): anything
// but an object is unusable.
std::optional<ChatRealtimeEvent> readChatRealtimeEvent(const foundation::Json& data, qint64 currentUserId,
                                                       const foundation::DateTime& now);

}  // namespace halvoren
