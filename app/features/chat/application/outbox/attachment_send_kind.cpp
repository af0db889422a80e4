#include "app/features/chat/application/outbox/attachment_send_kind.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Trimmed, lower case, without parameters ("Image/PNG; q=1" → "image/png").
QString normalizedSendMime(const std::optional<QString>& mimeType) {
  if (!mimeType) return {};
  QString mime = mimeType->trimmed().toLower();
  const qsizetype semicolon = mime.indexOf(u';');
  if (semicolon >= 0) mime.truncate(semicolon);
  return mime.trimmed();
}

bool isGenericSendMime(const QString& mime) {
  static const QStringList kGeneric = {u"application/octet-stream"_s, u"binary/octet-stream"_s,
                                       u"application/x-binary"_s, u"application/unknown"_s, u"*/*"_s};
  return kGeneric.contains(mime);
}

// The text after the last dot of the file name (not of a folder), lower case; none when the name has no dot
// or starts with its only one.
QString sendExtensionOf(const QString& path) {
  const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  const qsizetype nameStart = separator + 1;
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot <= nameStart) return {};
  return path.mid(dot + 1).toLower();
}

}  // namespace

AttachmentSendKind attachmentSendKindFor(const QString& path, const std::optional<QString>& mimeType) {
  const QString mime = normalizedSendMime(mimeType);
  if (!mime.isEmpty() && !isGenericSendMime(mime)) {
    return mime.startsWith(u"image/"_s) ? AttachmentSendKind::image : AttachmentSendKind::file;
  }
  static const QStringList kImageExtensions = {u"jpg"_s,  u"jpeg"_s, u"png"_s,  u"gif"_s,
                                               u"webp"_s, u"bmp"_s,  u"heic"_s, u"heif"_s};
  return kImageExtensions.contains(sendExtensionOf(path)) ? AttachmentSendKind::image
                                                          : AttachmentSendKind::file;
}

}  // namespace halvoren
