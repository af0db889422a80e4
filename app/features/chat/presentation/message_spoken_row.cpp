#include "app/features/chat/presentation/message_spoken_row.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/features/chat/presentation/format_file_size.h"
#include "app/l10n/received_text.h"

namespace halvoren {

namespace {

// The kind of a message whose text alone would not tell it: media with or without a caption, a file by name,
// size and type as its bubble shows them.
QStringList spokenContent(const ChatMessage& message, const ChatListLabels& labels,
                          const QString& shownText) {
  if (std::holds_alternative<ImageContent>(message.content)) return {labels.spoken.photo, shownText};
  if (std::holds_alternative<AlbumContent>(message.content)) return {labels.spoken.album, shownText};
  if (std::holds_alternative<VideoContent>(message.content)) return {labels.spoken.video, shownText};
  if (std::holds_alternative<VoiceContent>(message.content)) return {labels.media.voiceMessage, shownText};
  if (const auto* file = std::get_if<FileContent>(&message.content)) {
    // As its bubble draws it: a direction control in it could make "gpj.exe" read as "exe.jpg".
    return {labels.media.file, readableFileName(file->fileName),
            fileSizeAndType(file->sizeBytes, file->mimeType, labels.media), shownText};
  }
  if (const auto* system = std::get_if<SystemContent>(&message.content)) return {labels.systemLine(*system)};
  if (std::holds_alternative<UnsupportedContent>(message.content)) return {labels.unsupported};
  return {shownText};
}

QString spokenState(const ChatMessage& message, const ChatListLabels& labels) {
  if (!message.isMine) return {};
  switch (message.status) {
    case MessageDeliveryStatus::sending:
      return labels.spoken.sending;
    case MessageDeliveryStatus::sent:
      return labels.spoken.sent;
    case MessageDeliveryStatus::read:
      return labels.spoken.read;
    case MessageDeliveryStatus::failed:
      return labels.spoken.notSent;
  }
  return {};
}

// Each reaction as its pill shows it: with the people who reacted where it shows their faces, else its count.
QString spokenReactions(const ChatMessage& message, const MessageRowContext& context,
                        const ChatListLabels& labels) {
  if (message.reactions.isEmpty()) return {};
  const bool faces = context.showsReactorFaces();
  QStringList each;
  for (const MessageReaction& reaction : message.reactions) {
    if (!faces || !reaction.hasCompleteFacepile()) {
      each.append(reaction.emoji + u' ' + QString::number(reaction.count));
      continue;
    }
    QStringList names;
    for (const ChatUserPreview& user : reaction.reactors)
      names.append(chatPersonDisplayName(user.firstName, user.lastName, user.username));
    each.append(receivedRun(reaction.emoji) + u' ' + receivedRuns(names, u", "));
  }
  return labels.spokenReactions(each.join(QStringLiteral(", ")));
}

}  // namespace

QString spokenMessageRow(const MessageDisplayItem& item, const MessageRowContext& context,
                         const QString& shownText) {
  if (!context.labels) return shownText;
  const ChatListLabels& labels = *context.labels;
  switch (item.kind) {
    case MessageDisplayItem::Kind::day:
      return item.dayLabel;
    case MessageDisplayItem::Kind::unreadDivider:
      return labels.unreadMessages;
    case MessageDisplayItem::Kind::loadingFooter:
      return {};
    case MessageDisplayItem::Kind::message:
      break;
  }
  if (!item.message) return shownText;
  const ChatMessage& message = *item.message;
  const bool system = std::holds_alternative<SystemContent>(message.content);
  QStringList parts;
  if (!system) {
    parts.append(message.isMine ? labels.spoken.you : message.senderName.value_or(QString()).trimmed());
  }
  parts.append(spokenContent(message, labels, shownText));
  if (!system) {
    parts.append(labels.timeLabel(message.sentAt.toLocal().toQDateTime()));
    if (message.editedAt) parts.append(labels.spoken.edited);
    parts.append(spokenState(message, labels));
    parts.append(spokenReactions(message, context, labels));
  }
  return ListRowModel::spokenRow(parts);
}

}  // namespace halvoren
