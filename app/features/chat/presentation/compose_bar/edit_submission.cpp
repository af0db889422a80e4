#include "app/features/chat/presentation/compose_bar/edit_submission.h"

#include "app/features/chat/presentation/compose_bar/compose_message_texts.h"
#include "app/features/chat/presentation/composer/edit_attachments_strip.h"

namespace halvoren {

EditSubmission planEditSubmission(const ChatMessage& message, const QString& text,
                                  const QSet<qint64>& removedIds) {
  EditSubmission plan;
  if (!message.id) return plan;
  plan.text = text.trimmed();
  const std::optional<QString> present = editableTextOf(message.content);
  if (!present) {
    plan.action = EditSubmission::Action::close;
    return plan;
  }
  if (!removedIds.isEmpty()) {
    QList<qint64> kept;
    for (const ChatAttachment& a : message.attachments) {
      if (a.mediaUploadId && !removedIds.contains(*a.mediaUploadId)) kept.append(*a.mediaUploadId);
    }
    plan.keptIds = kept;
  }
  if (plan.keptIds && plan.text.isEmpty()) {
    QList<ChatAttachment> remaining;
    for (const ChatAttachment& a : message.attachments) {
      if (!a.mediaUploadId || !removedIds.contains(*a.mediaUploadId)) remaining.append(a);
    }
    if (!hasRemovableAttachments(remaining)) {
      plan.action = EditSubmission::Action::refuseNoContent;
      return plan;
    }
  }
  plan.action =
      (plan.text != *present || plan.keptIds) ? EditSubmission::Action::send : EditSubmission::Action::close;
  return plan;
}

}  // namespace halvoren
