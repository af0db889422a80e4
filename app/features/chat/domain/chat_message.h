// ChatMessage: the one message value of every chat view, the same for a message the server knows and one
// still waiting in the outbox (they differ in their identity fields and status), with its reactions, reply
// and forward previews and the derived views over its attachments.
//
//   auto message = ChatMessage::fromResponse(wire, currentUserId);   // localId "srv-" + id, status sent
//   auto edited = message;                                           // copies with fields replaced:
//   edited.content = withEditedText(message.content, text);          // copy, then assign
//   auto trimmed = message.withAttachmentsDeleted({17});             // media the server removed
//
// Immutable by convention: a change is a changed copy; lists inside are never changed in place.
// A plain value; any thread.
#pragma once

#include "app/features/chat/domain/chat_message_attachment.h"
#include "app/features/chat/domain/chat_message_people.h"
#include "app/features/chat/domain/message_content.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MessageResponse;
struct ReactionResponse;
struct MessageReplyPreview;
struct MessageForwardedFrom;
}  // namespace api

enum class MessageDeliveryStatus {
  sending,  // in the outbox, not acknowledged yet
  sent,     // known to the server
  read,     // an own message the peer's read mark reaches
  failed,   // the outbox gave up; shown with a retry action
};

struct MessageReaction {
  QString emoji;
  qint64 count = 0;
  bool reactedByMe = false;
  QList<ChatUserPreview> reactors;  // possibly fewer than count

  static MessageReaction fromResponse(const api::ReactionResponse& reaction);
  bool hasCompleteFacepile() const { return !reactors.isEmpty() && reactors.size() == count; }
  bool operator==(const MessageReaction&) const = default;
};

struct ReplyInfo {
  qint64 messageId = 0;
  std::optional<qint64> senderId;
  std::optional<QString> senderName;
  QString type;  // the wire type of the answered message
  std::optional<QString> preview;
  std::optional<foundation::DateTime> sentAt;

  static ReplyInfo fromResponse(const api::MessageReplyPreview& reply);
  bool operator==(const ReplyInfo&) const = default;
};

struct ForwardedFromInfo {
  std::optional<QString> senderName;
  std::optional<QString> chatTitle;

  static ForwardedFromInfo fromResponse(const api::MessageForwardedFrom& origin);
  bool operator==(const ForwardedFromInfo&) const = default;
};

struct ChatMessage {
  std::optional<qint64> id;  // absent while only the outbox knows the message
  QString localId;           // "srv-" + id, or the outgoing record's UUID
  qint64 chatId = 0;
  std::optional<qint64> senderId;
  std::optional<QString> senderName;
  std::optional<QString> senderAvatarUrl;
  MessageContent content;
  foundation::DateTime sentAt;
  bool isMine = false;
  MessageDeliveryStatus status = MessageDeliveryStatus::sent;
  std::optional<foundation::DateTime> editedAt;
  std::optional<foundation::DateTime> deletedAt;
  QList<MessageReaction> reactions;
  QList<ChatAttachment> attachments;  // in server order
  std::optional<ReplyInfo> replyTo;
  std::optional<ForwardedFromInfo> forwardedFrom;
  std::optional<qint64> discussionRootMessageId;
  std::optional<qint64> commentCount;
  // Absent rather than empty when a message from the server has no recent commenters.
  std::optional<QList<ChatUserPreview>> recentCommenters;
  QList<ChatUserPreview> mentions;
  std::optional<qint64> readCount;
  std::optional<qint64> threadRootMessageId;  // set only for messages of realtime events

  static ChatMessage fromResponse(const api::MessageResponse& response, std::optional<qint64> currentUserId);

  ChatMessage withoutReplyTo() const;
  // Attachments whose media upload id is in `ids` marked deleted; the message unchanged when none changes.
  ChatMessage withAttachmentsDeleted(const QSet<qint64>& ids) const;
  // Attachments whose media upload id is in `ids` dropped; attachments without an id always stay.
  ChatMessage withAttachmentsRemoved(const QSet<qint64>& ids) const;

  bool hasReactions() const { return !reactions.isEmpty(); }
  QList<ChatAttachment> imageAttachments() const;
  QList<ChatAttachment> albumItems() const;
  QList<ChatAttachment> videoPosterAttachments() const;
  // The first live uploaded attachment that is neither a link preview nor a video poster.
  std::optional<ChatAttachment> primaryBlobAttachment() const;
  // The first attachment that is not a link preview, video poster or image, deleted or not.
  std::optional<ChatAttachment> leadingBlobAttachment() const;
  // The poster of the video with `videoMediaUploadId`; without one (or without a match) the only poster.
  std::optional<ChatAttachment> posterFor(std::optional<qint64> videoMediaUploadId) const;
  std::optional<ChatAttachment> videoPosterAttachment() const;
  std::optional<QString> videoPosterLocalPath() const;
  std::optional<ChatAttachment> linkPreviewAttachment() const;
  std::optional<qint64> linkPreviewImageMediaUploadId() const;
  bool allAttachmentsDeleted() const;
  // Whether the media the bubble leads with is gone, judged by the content's kind.
  bool leadingAttachmentDeleted() const;

  bool operator==(const ChatMessage&) const = default;
};

}  // namespace halvoren
