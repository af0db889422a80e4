#include "app/features/chat/presentation/format_file_size.h"

#include "app/core/utils/byte_size_text.h"
#include "app/features/chat/presentation/message_media_labels.h"

namespace halvoren {

QString formatFileSize(qint64 bytes, const MessageMediaLabels& labels) {
  return formatByteSize(bytes, {labels.bytes, labels.kilobytes, labels.megabytes, labels.gigabytes});
}

QString fileSizeAndType(qint64 bytes, const QString& mimeType, const MessageMediaLabels& labels) {
  const QString size = bytes < 1 ? QString() : formatFileSize(bytes, labels);
  if (size.isEmpty()) return mimeType;
  return mimeType.isEmpty() ? size : size + QStringLiteral(" · ") + mimeType;
}

}  // namespace halvoren
