// The texts the bottom bar derives from a message: what an edit puts into the composer, whether an edit may
// leave the text empty, and the one-line previews of the reply and edit banners.
//
//   text_->setText(editableTextOf(message.content));            // the caption of a photo
//   composer.allowEmptySend = allowsEmptyEdit(message.content);  // media may lose their caption
//   const ReplyBannerLines lines = replyBannerLines(conversation, message, someone, labels);
//
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/presentation/composer/reply_preview_labels.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The text or caption an edit of this content changes; none for contents without one (voice, poll, …).
std::optional<QString> editableTextOf(const MessageContent& content);
// Files, albums, videos and images may be edited down to an empty caption; texts may not.
bool allowsEmptyEdit(const MessageContent& content);

QString replyComposerPreview(const ChatMessage& message, const ReplyPreviewLabels& labels);
// The editable text when not empty, else the content's preview text, else `attachmentLabel`.
QString editComposerPreview(const ChatMessage& message, const QString& attachmentLabel);
// The sender's name on the message, else the roster's name for the sender, else `someone`.
QString replyAuthorName(const std::optional<ChatConversation>& conversation, const ChatMessage& message,
                        const QString& someone);

// The reply banner's two lines: who wrote the answered message (replyAuthorName) and what they wrote
// (replyComposerPreview), each a run of its own (receivedRun), so that neither turns the other nor breaks
// its line.
struct ReplyBannerLines {
  QString author;
  QString preview;
};
ReplyBannerLines replyBannerLines(const std::optional<ChatConversation>& conversation,
                                  const ChatMessage& message, const QString& someone,
                                  const ReplyPreviewLabels& labels);

}  // namespace halvoren
