#include "app/features/chat/presentation/compose_bar/compose_message_texts.h"

#include "app/l10n/received_text.h"

#include <type_traits>

namespace halvoren {

std::optional<QString> editableTextOf(const MessageContent& content) {
  return std::visit(
      [](const auto& c) -> std::optional<QString> {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, TextContent> || std::is_same_v<C, LinkContent>) {
          return c.text;
        } else if constexpr (std::is_same_v<C, FileContent> || std::is_same_v<C, AlbumContent> ||
                             std::is_same_v<C, VideoContent> || std::is_same_v<C, ImageContent>) {
          return c.caption;
        } else {
          return std::nullopt;
        }
      },
      content);
}

bool allowsEmptyEdit(const MessageContent& content) {
  return std::holds_alternative<FileContent>(content) || std::holds_alternative<AlbumContent>(content) ||
         std::holds_alternative<VideoContent>(content) || std::holds_alternative<ImageContent>(content);
}

QString replyComposerPreview(const ChatMessage& message, const ReplyPreviewLabels& labels) {
  return std::visit(
      [&labels](const auto& c) -> QString {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, TextContent> || std::is_same_v<C, QuestionContent>) {
          return c.text;
        } else if constexpr (std::is_same_v<C, LinkContent>) {
          return c.text.isEmpty() ? c.url : c.text;
        } else if constexpr (std::is_same_v<C, ContactSharedContent>) {
          return labels.labelFor(QStringLiteral("CONTACT_SHARED"));
        } else if constexpr (std::is_same_v<C, SystemContent>) {
          return labels.labelFor(QStringLiteral("SYSTEM"));
        } else if constexpr (std::is_same_v<C, PollContent>) {
          return labels.labelFor(QStringLiteral("POLL"));
        } else if constexpr (std::is_same_v<C, FileContent>) {
          return labels.labelFor(QStringLiteral("FILE"));
        } else if constexpr (std::is_same_v<C, VoiceContent>) {
          return labels.labelFor(QStringLiteral("VOICE"));
        } else if constexpr (std::is_same_v<C, AlbumContent>) {
          return labels.labelFor(QStringLiteral("ALBUM"));
        } else if constexpr (std::is_same_v<C, VideoContent>) {
          return labels.labelFor(QStringLiteral("VIDEO"));
        } else if constexpr (std::is_same_v<C, ImageContent>) {
          return labels.labelFor(QStringLiteral("IMAGE"));
        } else {
          return c.rawType;
        }
      },
      message.content);
}

QString editComposerPreview(const ChatMessage& message, const QString& attachmentLabel) {
  const QString editable = editableTextOf(message.content).value_or(QString());
  if (!editable.isEmpty()) return editable;
  const QString preview = previewText(message.content);
  return preview.isEmpty() ? attachmentLabel : preview;
}

QString replyAuthorName(const std::optional<ChatConversation>& conversation, const ChatMessage& message,
                        const QString& someone) {
  const QString named = message.senderName.value_or(QString()).trimmed();
  if (!named.isEmpty()) return named;
  if (conversation && message.senderId) {
    for (const ChatParticipantInfo& who : conversation->participants) {
      if (who.id != *message.senderId) continue;
      const QString shown = who.displayName();
      if (!shown.isEmpty()) return shown;
    }
  }
  return someone;
}

ReplyBannerLines replyBannerLines(const std::optional<ChatConversation>& conversation,
                                  const ChatMessage& message, const QString& someone,
                                  const ReplyPreviewLabels& labels) {
  return {receivedRun(replyAuthorName(conversation, message, someone)),
          receivedRun(replyComposerPreview(message, labels))};
}

}  // namespace halvoren
