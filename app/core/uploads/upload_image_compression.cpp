#include "app/core/uploads/upload_image_compression.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>

namespace halvoren {

QByteArray compressUploadImage(const QByteArray& bytes, int maxEdge) {
  if (bytes.isEmpty() || bytes.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) return bytes;
  QImage image;
  if (!image.loadFromData(bytes) || image.isNull()) return bytes;
  if (maxEdge > 0 && std::max(image.width(), image.height()) > maxEdge)
    image = image.scaled(maxEdge, maxEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return bytes;
  return png;
}

std::optional<QByteArray> compressUploadImageFile(const QString& path, int maxEdge) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return compressUploadImage(file.readAll(), maxEdge);
}

}  // namespace halvoren
