#include "app/features/chat/presentation/compose_bar/attachment_file_read.h"

#include "app/features/chat/application/outbox/video_send_pipeline.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace halvoren {

qint64 attachmentUploadLimitBytes() { return VideoSendPipeline::maxBytes; }

QByteArray readAttachmentFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("cannot open the attached file"));
  if (file.size() > attachmentUploadLimitBytes()) {
    throw AttachmentTooLarge(QStringLiteral("attached file over the upload limit"));
  }
  // Read at most one byte past the limit: a file that grew after the check is refused as well.
  QByteArray bytes = file.read(attachmentUploadLimitBytes() + 1);
  if (bytes.size() > attachmentUploadLimitBytes()) {
    throw AttachmentTooLarge(QStringLiteral("attached file over the upload limit"));
  }
  if (file.error() != QFileDevice::NoError) throw Error(QStringLiteral("cannot read the attached file"));
  return bytes;
}

}  // namespace halvoren
