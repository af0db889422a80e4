#include "app/features/chat/domain/message_action_policy.h"

namespace halvoren {

namespace {

// A picture, album or video without a caption has no text to edit. A file's text is at least its name (kept
// out of the caption), so a file always has one, even when its caption is empty.
bool hasEditableText(const MessageContent& content) {
  if (std::holds_alternative<TextContent>(content) || std::holds_alternative<LinkContent>(content) ||
      std::holds_alternative<FileContent>(content)) {
    return true;
  }
  if (const auto* image = std::get_if<ImageContent>(&content)) return !image->caption.isEmpty();
  if (const auto* album = std::get_if<AlbumContent>(&content)) return !album->caption.isEmpty();
  if (const auto* video = std::get_if<VideoContent>(&content)) return !video->caption.isEmpty();
  return false;
}

}  // namespace

MessageActions MessageActionPolicy::forMessage(const ChatMessage& message, bool isPinned) const {
  if (!message.id || message.status == MessageDeliveryStatus::sending ||
      message.status == MessageDeliveryStatus::failed) {
    return {};
  }
  const MessageContent& content = message.content;
  const bool system = std::holds_alternative<SystemContent>(content);
  const bool directReply = !system && (!isChannel || canPostMessage);
  const bool commentReply =
      !system && isChannel && !canPostMessage && hasDiscussion && message.discussionRootMessageId.has_value();
  const auto copyable = copyText(content);

  MessageActions actions;
  actions.reply = directReply || commentReply;
  actions.replyInComments = commentReply && !directReply;
  actions.forward = !system;
  actions.copy = system || (copyable && !copyable->trimmed().isEmpty());
  if (std::holds_alternative<ImageContent>(content) || std::holds_alternative<AlbumContent>(content)) {
    const QList<ChatAttachment> images = message.imageAttachments();
    actions.photo = std::any_of(images.begin(), images.end(),
                                [](const ChatAttachment& a) { return a.mediaUploadId.has_value(); });
  }
  actions.file =
      canCopyFiles &&
      (std::holds_alternative<FileContent>(content) || std::holds_alternative<VoiceContent>(content) ||
       std::holds_alternative<VideoContent>(content)) &&
      message.primaryBlobAttachment().has_value();
  actions.pin = !system && !isPinned;
  actions.unpin = !system && isPinned;
  actions.edit = message.isMine && hasEditableText(content);
  actions.remove = message.isMine || canModerate;
  return actions;
}

}  // namespace halvoren
