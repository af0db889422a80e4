#include "app/features/chat/presentation/file_preview/file_preview_text.h"

#include <QtCore/QFile>

namespace halvoren {

FilePreviewText readFilePreviewText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw FilePreviewReadError(QStringLiteral("the file cannot be read"));
  FilePreviewText result;
  result.truncated = file.size() > kFilePreviewTextLimit;
  const QByteArray head = file.read(kFilePreviewTextLimit);
  if (head.size() < std::min<qint64>(file.size(), kFilePreviewTextLimit)) {
    throw FilePreviewReadError(QStringLiteral("the file could not be read whole"));
  }
  if (head.contains('\0')) {
    result.binary = true;
    return result;
  }
  result.text = QString::fromUtf8(head);
  return result;
}

}  // namespace halvoren
