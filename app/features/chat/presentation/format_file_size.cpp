#include "app/features/chat/presentation/format_file_size.h"

#include "app/core/utils/byte_size_text.h"
#include "app/features/chat/presentation/message_media_labels.h"
#include "app/l10n/received_text.h"

namespace halvoren {

QString formatFileSize(qint64 bytes, const MessageMediaLabels& labels) {
  return formatByteSize(bytes, {labels.bytes, labels.kilobytes, labels.megabytes, labels.gigabytes});
}

QString fileSizeAndType(qint64 bytes, const QString& mimeType, const MessageMediaLabels& labels) {
  const QString size = bytes < 1 ? QString() : formatFileSize(bytes, labels);
  // The type is the sender's word for it: a run of its own, so that a control or a break in it turns or
  // splits nothing of the size before it.
  const QString type = receivedRun(mimeType);
  if (size.isEmpty()) return type;
  return type.isEmpty() ? size : size + QStringLiteral(" · ") + type;
}

}  // namespace halvoren
