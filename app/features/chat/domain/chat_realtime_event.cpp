#include "app/features/chat/domain/chat_realtime_event.h"

#include "app/features/chat/domain/message_content_reader.h"
#include "foundation/json/lenient_json.h"

#include <QtCore/QSet>

namespace halvoren {

namespace {

using foundation::DateTime;
using foundation::Json;

// A required text that holds another JSON type makes the whole publication unusable.
struct UnusablePublication {};

const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<qint64> eventInt(const Json& object, const char* key) {
  const Json* value = member(object, key);
  return value ? foundation::lenientJsonInteger(*value) : std::nullopt;
}

std::optional<qint64> eventPositiveInt(const Json& object, const char* key) {
  const auto n = eventInt(object, key);
  return n && *n > 0 ? n : std::nullopt;
}

qint64 eventCount(const Json& object, const char* key) {
  return std::max<qint64>(0, eventInt(object, key).value_or(0));
}

std::optional<QString> eventText(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return foundation::jsonString(*value);
}

// A text that must be a text when present; JSON null counts as absent.
std::optional<QString> strictText(const Json& object, const char* key) {
  const Json* value = member(object, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw UnusablePublication{};
  return foundation::jsonString(*value);
}

bool eventFlag(const Json& object, const char* key) {
  const Json* value = member(object, key);
  return value && value->is_boolean() && value->get<bool>();
}

std::optional<DateTime> eventInstant(const std::optional<QString>& text) {
  return text ? DateTime::tryParse(*text) : std::nullopt;
}

QList<qint64> positiveIds(const Json* list) {
  QList<qint64> ids;
  if (!list || !list->is_array()) return ids;
  for (const Json& element : *list) {
    const auto id = foundation::lenientJsonInteger(element);
    if (id && *id > 0) ids.append(*id);
  }
  return ids;
}

QList<ChatUserPreview> eventUsers(const Json& object, const char* key) {
  QList<ChatUserPreview> users;
  const Json* list = member(object, key);
  if (!list || !list->is_array()) return users;
  for (const Json& element : *list) {
    const auto id = eventInt(element, "id");
    const auto firstName = eventText(element, "firstName");
    if (!id || !firstName) continue;
    users.append({*id, *firstName, eventText(element, "lastName"), eventText(element, "username"),
                  eventText(element, "avatarUrl")});
  }
  return users;
}

QList<ChatUserPreview> eventMentions(const Json& object) {
  QList<ChatUserPreview> users;
  const Json* list = member(object, "mentions");
  if (!list || !list->is_array()) return users;
  for (const Json& element : *list) {
    const auto id = eventInt(element, "id");
    const auto username = eventText(element, "username");
    if (!id || !username) continue;
    users.append({*id, eventText(element, "firstName").value_or(QString()), eventText(element, "lastName"),
                  username, eventText(element, "avatarUrl")});
  }
  return users;
}

QList<ChatAttachment> eventAttachments(const Json& object) {
  QList<ChatAttachment> attachments;
  const Json* list = member(object, "attachments");
  if (!list || !list->is_array()) return attachments;
  for (const Json& element : *list) {
    const auto kind = eventText(element, "kind");
    if (!kind) continue;
    ChatAttachment a;
    a.kind = *kind;
    const Json* urls = member(element, "urls");
    const Json noUrls = Json::object();
    const Json& urlObject = urls && urls->is_object() ? *urls : noUrls;
    a.originalUrl = eventText(urlObject, "original").value_or(QString());
    if (const Json* thumbnails = member(urlObject, "thumbnails"); thumbnails && thumbnails->is_object()) {
      a.small = eventText(*thumbnails, "small");
      a.medium = eventText(*thumbnails, "medium");
      a.large = eventText(*thumbnails, "large");
      a.tile = eventText(*thumbnails, "tile");
      a.xlarge = eventText(*thumbnails, "xlarge");
      a.xxlarge = eventText(*thumbnails, "xxlarge");
    }
    a.mediaUploadId = eventInt(element, "mediaUploadId");
    a.sizeBytes = eventInt(element, "sizeBytes");
    a.width = eventInt(element, "width");
    a.height = eventInt(element, "height");
    a.durationMs = eventInt(element, "durationMs");
    a.posterMediaUploadId = eventInt(element, "posterMediaUploadId");
    a.deleted = eventFlag(element, "deleted");
    attachments.append(a);
  }
  return attachments;
}

std::optional<SharedContactSnapshot> eventSharedContact(const Json& object) {
  const Json* contact = member(object, "sharedContact");
  if (!contact) return std::nullopt;
  const auto userId = eventInt(*contact, "userId");
  const auto firstName = eventText(*contact, "firstName");
  if (!userId || !firstName) return std::nullopt;
  return SharedContactSnapshot{*userId, *firstName, eventText(*contact, "lastNameInitial"),
                               eventText(*contact, "username"), eventText(*contact, "avatarUrl")};
}

std::optional<QuestionSnapshot> eventQuestion(const Json& object) {
  const Json* question = member(object, "question");
  if (!question) return std::nullopt;
  const auto questionId = eventInt(*question, "questionId");
  if (!questionId) return std::nullopt;
  QuestionSnapshot snapshot{*questionId, eventText(*question, "status").value_or(QStringLiteral("OPEN")),
                            eventCount(*question, "answersCount"), std::nullopt};
  if (const Json* author = member(*question, "author"); author && eventInt(*author, "id")) {
    snapshot.author = QuestionAuthorSnapshot{eventText(*author, "firstName"), eventText(*author, "lastName"),
                                             eventText(*author, "username")};
  }
  return snapshot;
}

std::optional<ReplyInfo> eventReply(const Json& object) {
  const Json* reply = member(object, "replyTo");
  if (!reply) return std::nullopt;
  const auto messageId = eventInt(*reply, "messageId");
  if (!messageId) return std::nullopt;
  return ReplyInfo{*messageId,
                   eventInt(*reply, "senderId"),
                   eventText(*reply, "senderName"),
                   eventText(*reply, "type").value_or(QStringLiteral("TEXT")),
                   eventText(*reply, "preview"),
                   eventInstant(eventText(*reply, "sentAt"))};
}

ChatMessage eventMessage(const Json& o, qint64 id, const QString& type, qint64 currentUserId,
                         const DateTime& now) {
  ChatMessage m;
  m.id = id;
  m.localId = QStringLiteral("srv-") + QString::number(id);
  m.chatId = eventInt(o, "chatId").value_or(0);
  m.senderId = eventInt(o, "senderId");
  m.isMine = m.senderId == currentUserId;
  m.senderName = eventText(o, "senderName");
  m.senderAvatarUrl = eventText(o, "senderAvatarUrl");
  m.sentAt = eventInstant(strictText(o, "sentAt")).value_or(now);
  const QString content = strictText(o, "content").value_or(QString());
  const Json* body = member(o, "body");
  m.content = messageContentFromRawType(type, content, body && body->is_object() ? body : nullptr,
                                        eventSharedContact(o), eventQuestion(o));
  m.attachments = eventAttachments(o);
  m.replyTo = eventReply(o);
  if (const Json* origin = member(o, "forwardedFrom"); origin && origin->is_object()) {
    m.forwardedFrom = ForwardedFromInfo{eventText(*origin, "senderName"), eventText(*origin, "chatTitle")};
  }
  m.discussionRootMessageId = eventInt(o, "discussionRootMessageId");
  m.commentCount = eventInt(o, "commentCount");
  m.readCount = eventInt(o, "readCount");
  m.threadRootMessageId = eventInt(o, "threadRootMessageId");
  m.mentions = eventMentions(o);
  m.status = MessageDeliveryStatus::sent;
  return m;
}

std::optional<ChatRealtimeEvent> readReceipt(const Json& o) {
  const auto lastRead = eventInt(o, "lastReadMessageId");
  if (!lastRead) return std::nullopt;
  return ReadReceiptEvent{eventInt(o, "userId").value_or(-1), *lastRead,
                          eventInt(o, "previousLastReadMessageId")};
}

std::optional<ChatRealtimeEvent> mediaDeleted(const Json& o) {
  const Json* list = member(o, "items");
  if (!list || !list->is_array()) return std::nullopt;
  MessageMediaDeletedEvent event;
  for (const Json& element : *list) {
    const auto messageId = eventPositiveInt(element, "messageId");
    const Json* ids = member(element, "mediaUploadIds");
    if (!messageId || !ids || !ids->is_array()) continue;
    MessageMediaDeletedItem item{*messageId, positiveIds(ids)};
    if (!item.mediaUploadIds.isEmpty()) event.items.append(item);
  }
  if (event.items.isEmpty()) return std::nullopt;
  return event;
}

std::optional<ChatRealtimeEvent> reactionUpdated(const Json& o) {
  const auto messageId = eventPositiveInt(o, "messageId");
  const Json* list = member(o, "reactions");
  if (!messageId || !list || !list->is_array()) return std::nullopt;
  ReactionUpdatedEvent event{*messageId, {}};
  for (const Json& element : *list) {
    const auto emoji = eventText(element, "emoji");
    const auto count = eventInt(element, "count");
    if (!emoji || !count || *count < 0) continue;
    event.reactions.append({*count, *emoji, eventUsers(element, "reactors")});
  }
  return event;
}

std::optional<ChatRealtimeEvent> pollVote(const Json& o) {
  const auto messageId = eventPositiveInt(o, "messageId");
  const Json* list = member(o, "options");
  if (!messageId || !list || !list->is_array()) return std::nullopt;
  PollVoteEvent event{*messageId, {}, eventInt(o, "totalVoters").value_or(0), eventFlag(o, "closed")};
  for (const Json& element : *list) {
    const auto optionId = eventInt(element, "optionId");
    const auto count = eventInt(element, "count");
    if (!optionId || !count || *count < 0) continue;
    event.options.append({*optionId, *count, eventUsers(element, "voters")});
  }
  return event;
}

std::optional<ChatRealtimeEvent> typing(const Json& o, qint64 currentUserId) {
  const auto userId = eventInt(o, "userId");
  if (!userId || *userId == currentUserId) return std::nullopt;
  return TypingEvent{*userId, strictText(o, "displayName").value_or(QString()).trimmed()};
}

std::optional<ChatRealtimeEvent> namedEvent(const QString& name, const Json& o, qint64 currentUserId,
                                            const DateTime& now) {
  if (name == u"message.created") {
    const auto id = eventInt(o, "id");
    if (!id) return std::nullopt;
    const QString type = eventText(o, "type").value_or(eventText(o, "messageType").value_or(QString()));
    return IncomingMessageEvent{eventMessage(o, *id, type, currentUserId, now)};
  }
  if (name == u"message.edited") {
    const auto id = eventInt(o, "id");
    if (!id) return std::nullopt;
    return MessageEditedEvent{*id, eventInstant(eventText(o, "editedAt")).value_or(now),
                              eventText(o, "content").value_or(QString()),
                              positiveIds(member(o, "removedAttachmentIds")), eventText(o, "type")};
  }
  if (name == u"message.deleted") {
    const auto id = eventInt(o, "id");
    if (!id) return std::nullopt;
    return MessageDeletedEvent{*id};
  }
  if (name == u"message.media.deleted") return mediaDeleted(o);
  if (name == u"message.pinned" || name == u"message.unpinned") {
    if (!eventInt(o, "messageId")) return std::nullopt;
    if (name == u"message.pinned") return MessagePinnedEvent{};
    return MessageUnpinnedEvent{};
  }
  if (name == u"reaction.updated") return reactionUpdated(o);
  if (name == u"poll.vote") return pollVote(o);
  if (name == u"post.comments.changed") {
    const auto messageId = eventPositiveInt(o, "messageId");
    if (!messageId) return std::nullopt;
    return PostCommentsChangedEvent{*messageId, eventCount(o, "commentCount"),
                                    eventUsers(o, "recentCommenters")};
  }
  if (name == u"question.answered") {
    const auto messageId = eventPositiveInt(o, "messageId");
    if (!messageId) return std::nullopt;
    return QuestionAnsweredEvent{*messageId, eventText(o, "status").value_or(QStringLiteral("ANSWERED")),
                                 eventCount(o, "answersCount")};
  }
  if (name == u"chat.read") return readReceipt(o);
  if (name == u"chat.typing") return typing(o, currentUserId);
  if (name == u"chat.participant") return ChatParticipantEvent{};
  if (name == u"chat.updated") return ChatUpdatedEvent{};
  return std::nullopt;
}

std::optional<ChatRealtimeEvent> legacyEvent(const Json& o, qint64 currentUserId, const DateTime& now) {
  if (eventInt(o, "lastReadMessageId")) return readReceipt(o);
  const auto id = eventInt(o, "id");
  const auto type = eventText(o, "messageType");
  if (!id || !type) return std::nullopt;
  return IncomingMessageEvent{eventMessage(o, *id, *type, currentUserId, now)};
}

}  // namespace

QList<qint64> MessageMediaDeletedEvent::mediaUploadIds() const {
  QList<qint64> ids;
  QSet<qint64> seen;
  for (const MessageMediaDeletedItem& item : items) {
    for (qint64 id : item.mediaUploadIds) {
      if (!seen.contains(id)) {
        seen.insert(id);
        ids.append(id);
      }
    }
  }
  return ids;
}

std::optional<ChatRealtimeEvent> parseChatRealtimeEvent(QByteArrayView data, qint64 currentUserId,
                                                        const DateTime& now) {
  const auto object = foundation::parseJsonObjectStrictly(data);
  if (!object) return std::nullopt;
  return readChatRealtimeEvent(*object, currentUserId, now);
}

std::optional<ChatRealtimeEvent> readChatRealtimeEvent(const Json& data, qint64 currentUserId,
                                                       const DateTime& now) {
  if (!data.is_object()) return std::nullopt;
  try {
    if (const auto name = eventText(data, "event")) return namedEvent(*name, data, currentUserId, now);
    return legacyEvent(data, currentUserId, now);
  } catch (const UnusablePublication&) {
    return std::nullopt;
  }
}

}  // namespace halvoren
