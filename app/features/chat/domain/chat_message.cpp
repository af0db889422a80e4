#include "app/features/chat/domain/chat_message.h"

#include "app/features/chat/domain/message_content_reader.h"
#include "halvoren_api/model/chats_models.h"
#include "halvoren_api/model/messages_models.h"
#include "halvoren_api/model/polls_models.h"

namespace halvoren {

namespace {

using foundation::Json;

Json messageBodyObject(const std::optional<api::StringMap<Json>>& body) {
  if (!body) return Json();
  Json object = Json::object();
  for (const auto& [key, value] : *body) object[key.toStdString()] = value;
  return object;
}

bool isLiveOfKind(const ChatAttachment& a, const char16_t* kind) { return !a.deleted && a.kind == kind; }

QList<ChatAttachment> liveOfKinds(const QList<ChatAttachment>& attachments,
                                  std::initializer_list<const char16_t*> kinds) {
  QList<ChatAttachment> result;
  for (const ChatAttachment& a : attachments) {
    for (const char16_t* kind : kinds) {
      if (isLiveOfKind(a, kind)) {
        result.append(a);
        break;
      }
    }
  }
  return result;
}

bool hasKind(const QList<ChatAttachment>& attachments, std::initializer_list<const char16_t*> kinds) {
  for (const ChatAttachment& a : attachments) {
    for (const char16_t* kind : kinds) {
      if (a.kind == kind) return true;
    }
  }
  return false;
}

bool linkPreviewShowsPicture(const ChatAttachment& a) {
  return isLiveOfKind(a, chat_media_kind::linkPreview) &&
         ((a.small && !a.small->isEmpty()) || !a.originalUrl.isEmpty());
}

}  // namespace

MessageReaction MessageReaction::fromResponse(const api::ReactionResponse& reaction) {
  return {reaction.emoji, reaction.count, reaction.reactedByMe,
          reaction.reactors ? chatUserPreviewsFrom(*reaction.reactors) : QList<ChatUserPreview>()};
}

ReplyInfo ReplyInfo::fromResponse(const api::MessageReplyPreview& reply) {
  return {reply.messageId, reply.senderId, reply.senderName, reply.type, reply.preview, reply.sentAt};
}

ForwardedFromInfo ForwardedFromInfo::fromResponse(const api::MessageForwardedFrom& origin) {
  return {origin.senderName, origin.chatTitle};
}

ChatMessage ChatMessage::fromResponse(const api::MessageResponse& response,
                                      std::optional<qint64> currentUserId) {
  ChatMessage m;
  if (response.poll) {
    m.content = PollContent::fromResponse(*response.poll);
  } else {
    const Json body = messageBodyObject(response.body);
    std::optional<SharedContactSnapshot> contact;
    if (response.sharedContact) contact = SharedContactSnapshot::fromResponse(*response.sharedContact);
    std::optional<QuestionSnapshot> question;
    if (response.question) question = QuestionSnapshot::fromResponse(*response.question);
    m.content = messageContentFromRawType(response.type, response.content, &body, contact, question);
  }
  m.id = response.id;
  m.localId = QStringLiteral("srv-") + QString::number(response.id);
  m.chatId = response.chatId;
  m.senderId = response.senderId;
  m.senderName = response.senderName;
  m.senderAvatarUrl = response.senderAvatarUrl;
  m.sentAt = response.sentAt;
  m.editedAt = response.editedAt;
  m.deletedAt = response.deletedAt;
  m.isMine = response.senderId && currentUserId && *response.senderId == *currentUserId;
  m.status = MessageDeliveryStatus::sent;
  if (response.reactions) {
    for (const auto& reaction : *response.reactions)
      m.reactions.append(MessageReaction::fromResponse(reaction));
  }
  if (response.attachments) {
    for (const auto& attachment : *response.attachments) {
      m.attachments.append(ChatAttachment::fromResponse(attachment));
    }
  }
  if (response.replyTo) m.replyTo = ReplyInfo::fromResponse(*response.replyTo);
  if (response.forwardedFrom) m.forwardedFrom = ForwardedFromInfo::fromResponse(*response.forwardedFrom);
  m.discussionRootMessageId = response.discussionRootMessageId;
  m.commentCount = response.commentCount;
  m.readCount = response.readCount;
  if (response.recentCommenters && !response.recentCommenters->isEmpty()) {
    m.recentCommenters = chatUserPreviewsFrom(*response.recentCommenters);
  }
  if (response.mentions) m.mentions = chatUserPreviewsFrom(*response.mentions);
  return m;
}

ChatMessage ChatMessage::withoutReplyTo() const {
  ChatMessage copy = *this;
  copy.replyTo.reset();
  return copy;
}

ChatMessage ChatMessage::withAttachmentsDeleted(const QSet<qint64>& ids) const {
  if (attachments.isEmpty() || ids.isEmpty()) return *this;
  bool changed = false;
  QList<ChatAttachment> next = attachments;
  for (ChatAttachment& a : next) {
    if (!a.deleted && a.mediaUploadId && ids.contains(*a.mediaUploadId)) {
      a = a.asDeleted();
      changed = true;
    }
  }
  if (!changed) return *this;
  ChatMessage copy = *this;
  copy.attachments = std::move(next);
  return copy;
}

ChatMessage ChatMessage::withAttachmentsRemoved(const QSet<qint64>& ids) const {
  if (attachments.isEmpty() || ids.isEmpty()) return *this;
  QList<ChatAttachment> kept;
  for (const ChatAttachment& a : attachments) {
    if (!a.mediaUploadId || !ids.contains(*a.mediaUploadId)) kept.append(a);
  }
  if (kept.size() == attachments.size()) return *this;
  ChatMessage copy = *this;
  copy.attachments = std::move(kept);
  return copy;
}

QList<ChatAttachment> ChatMessage::imageAttachments() const {
  return liveOfKinds(attachments, {chat_media_kind::image});
}

QList<ChatAttachment> ChatMessage::albumItems() const {
  return liveOfKinds(attachments, {chat_media_kind::image, chat_media_kind::video});
}

QList<ChatAttachment> ChatMessage::videoPosterAttachments() const {
  return liveOfKinds(attachments, {chat_media_kind::videoPoster});
}

std::optional<ChatAttachment> ChatMessage::primaryBlobAttachment() const {
  for (const ChatAttachment& a : attachments) {
    if (a.kind == chat_media_kind::linkPreview || a.kind == chat_media_kind::videoPoster) continue;
    if (!a.deleted && a.mediaUploadId) return a;
  }
  return std::nullopt;
}

std::optional<ChatAttachment> ChatMessage::leadingBlobAttachment() const {
  for (const ChatAttachment& a : attachments) {
    if (a.kind != chat_media_kind::linkPreview && a.kind != chat_media_kind::videoPoster &&
        a.kind != chat_media_kind::image) {
      return a;
    }
  }
  return std::nullopt;
}

std::optional<ChatAttachment> ChatMessage::posterFor(std::optional<qint64> videoMediaUploadId) const {
  const QList<ChatAttachment> posters = videoPosterAttachments();
  if (posters.isEmpty()) return std::nullopt;
  if (videoMediaUploadId) {
    for (const ChatAttachment& a : attachments) {
      if (a.kind != chat_media_kind::video || a.mediaUploadId != videoMediaUploadId) continue;
      // A video that names its poster gets that one or none: another video's poster would be wrong.
      if (a.posterMediaUploadId) {
        for (const ChatAttachment& poster : posters) {
          if (poster.mediaUploadId == a.posterMediaUploadId) return poster;
        }
        return std::nullopt;
      }
      break;
    }
  }
  if (posters.size() == 1) return posters.first();
  return std::nullopt;
}

std::optional<ChatAttachment> ChatMessage::videoPosterAttachment() const {
  const auto blob = primaryBlobAttachment();
  if (auto poster = posterFor(blob ? blob->mediaUploadId : std::nullopt)) return poster;
  const QList<ChatAttachment> posters = videoPosterAttachments();
  if (posters.isEmpty()) return std::nullopt;
  return posters.first();
}

std::optional<QString> ChatMessage::videoPosterLocalPath() const {
  const auto poster = videoPosterAttachment();
  if (poster && poster->localPath && !poster->localPath->isEmpty()) return poster->localPath;
  return std::nullopt;
}

std::optional<ChatAttachment> ChatMessage::linkPreviewAttachment() const {
  for (const ChatAttachment& a : attachments) {
    if (a.mediaUploadId && linkPreviewShowsPicture(a)) return a;
  }
  return std::nullopt;
}

std::optional<qint64> ChatMessage::linkPreviewImageMediaUploadId() const {
  for (const ChatAttachment& a : attachments) {
    if (linkPreviewShowsPicture(a)) return a.mediaUploadId;
  }
  return std::nullopt;
}

bool ChatMessage::allAttachmentsDeleted() const {
  if (attachments.isEmpty()) return false;
  for (const ChatAttachment& a : attachments) {
    if (!a.deleted) return false;
  }
  return true;
}

bool ChatMessage::leadingAttachmentDeleted() const {
  if (attachments.isEmpty()) return false;
  if (std::holds_alternative<TextContent>(content) || std::holds_alternative<LinkContent>(content))
    return false;
  if (std::holds_alternative<ImageContent>(content)) {
    if (!hasKind(attachments, {chat_media_kind::image})) return allAttachmentsDeleted();
    return imageAttachments().isEmpty();
  }
  if (std::holds_alternative<AlbumContent>(content)) {
    if (!hasKind(attachments, {chat_media_kind::image, chat_media_kind::video}))
      return allAttachmentsDeleted();
    return albumItems().isEmpty();
  }
  if (std::holds_alternative<FileContent>(content) || std::holds_alternative<VoiceContent>(content) ||
      std::holds_alternative<VideoContent>(content)) {
    const auto leading = leadingBlobAttachment();
    return leading ? leading->deleted : allAttachmentsDeleted();
  }
  return allAttachmentsDeleted();
}

}  // namespace halvoren
