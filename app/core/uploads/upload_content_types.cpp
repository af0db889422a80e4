#include "app/core/uploads/upload_content_types.h"

#include <QtCore/QHash>

namespace halvoren {

QString contentTypeForExtension(const std::optional<QString>& extension) {
  static const QHash<QString, QString> types = {
      {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
      {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("png"), QStringLiteral("image/png")},
      {QStringLiteral("gif"), QStringLiteral("image/gif")},
      {QStringLiteral("webp"), QStringLiteral("image/webp")},
      {QStringLiteral("txt"), QStringLiteral("text/plain")},
      {QStringLiteral("vcf"), QStringLiteral("text/x-vcard")},
      {QStringLiteral("doc"), QStringLiteral("application/msword")},
      {QStringLiteral("docx"),
       QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
      {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
      {QStringLiteral("xlsx"),
       QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
      {QStringLiteral("zip"), QStringLiteral("application/zip")},
      {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
      {QStringLiteral("mp4"), QStringLiteral("video/mp4")},
  };
  if (!extension) return QStringLiteral("application/octet-stream");
  return types.value(extension->toLower(), QStringLiteral("application/octet-stream"));
}

QString uploadImageContentType(const QByteArray& bytes) {
  if (bytes.startsWith(QByteArrayLiteral("\x89PNG"))) return QStringLiteral("image/png");
  // A GIF that the image codec could not re-encode reaches here unchanged: it stays a GIF, never a JPEG.
  if (bytes.startsWith(QByteArrayLiteral("GIF87a")) || bytes.startsWith(QByteArrayLiteral("GIF89a")))
    return QStringLiteral("image/gif");
  if (bytes.size() >= 12 && bytes.startsWith(QByteArrayLiteral("RIFF")) && bytes.mid(8, 4) == "WEBP")
    return QStringLiteral("image/webp");
  return QStringLiteral("image/jpeg");
}

std::optional<QString> pictureContentType(const QByteArray& bytes) {
  if (bytes.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) return QStringLiteral("image/jpeg");
  const QString sniffed = uploadImageContentType(bytes);
  if (sniffed != u"image/jpeg") return sniffed;
  return std::nullopt;
}

}  // namespace halvoren
