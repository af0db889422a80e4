// readAttachmentFile: the bytes of a file the member attaches (a picture or a document), read whole only
// after its size on disk was checked against the upload limit, so that a huge file never fills memory.
//
//   QByteArray bytes = readAttachmentFile(path);   // AttachmentTooLarge over the limit, Error if unreadable
//
// Any thread (blocking file access).
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace halvoren {

// The largest file the client uploads: the limit the outbox enforces for videos, applied to every file.
qint64 attachmentUploadLimitBytes();

class AttachmentTooLarge : public Error {
 public:
  using Error::Error;
};

QByteArray readAttachmentFile(const QString& path);

}  // namespace halvoren
