// attachmentSendKindFor: whether a picked, pasted or dropped file goes out as a photo or as a document. A
// specific MIME type decides ("image/…" → image, anything else, videos included, → file); without one (or
// with a generic one such as "application/octet-stream") the file name's extension does: jpg, jpeg, png, gif,
// webp, bmp, heic and heif are images, everything else is a file. It never answers `video`: videos that reach
// it are sent as documents on this platform.
//
//   attachmentSendKindFor(u"C:\\Photos\\IMG_1.JPEG"_s);                    // image
//   attachmentSendKindFor(u"clip.mp4"_s, u"video/mp4"_s);                 // file
//
// Both "\" and "/" separate folders, so a dot in a folder name is never taken for an extension. Pure; any
// thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class AttachmentSendKind { image, file, video };

AttachmentSendKind attachmentSendKindFor(const QString& path,
                                         const std::optional<QString>& mimeType = std::nullopt);

}  // namespace halvoren
