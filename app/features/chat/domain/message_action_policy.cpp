#include "app/features/chat/domain/message_action_policy.h"

#include "app/features/chat/domain/file_launch_policy.h"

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

// A copy on the clipboard becomes a file wherever it is pasted, under its sender's name: only a file that
// "Open" may hand to the system goes there. A voice or video message's copy takes a name of the client's
// own (".m4a", ".mp4").
bool mayCopyFile(const MessageContent& content) {
  if (const auto* file = std::get_if<FileContent>(&content))
    return mayOpenDownloadedFile(file->fileName, file->mimeType);
  return std::holds_alternative<VoiceContent>(content) || std::holds_alternative<VideoContent>(content);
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
  actions.file = canCopyFiles && mayCopyFile(content) && message.primaryBlobAttachment().has_value();
  actions.pin = !system && !isPinned;
  actions.unpin = !system && isPinned;
  actions.edit = message.isMine && hasEditableText(content);
  actions.remove = message.isMine || canModerate;
  return actions;
}

}  // namespace halvoren
