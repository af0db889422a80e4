// The content type that goes with a file into an upload's init call: by the file's extension, or by the
// signature of image bytes.
//
//   contentTypeForExtension(u"PDF"_s);          // "application/pdf"
//   uploadImageContentType(pngBytes);           // "image/png"; anything unrecognised is "image/jpeg"
//   pictureContentType(gifBytes);               // "image/gif"; none for bytes that are no known picture
//
// Pure; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The MIME type for an extension given without its dot, any case; "application/octet-stream" when absent or
// not listed.
QString contentTypeForExtension(const std::optional<QString>& extension);

// "image/png", "image/webp" or "image/gif" by the bytes' signature; "image/jpeg" for everything else (too
// short included).
QString uploadImageContentType(const QByteArray& bytes);

// The largest photo accepted as an avatar: a picked file above it is refused before anything is sent.
inline constexpr qint64 kAvatarMaxBytes = 10 * 1024 * 1024;

// The type of a picture sent as it is (an avatar: the desktop's cropper hands the picked file on unchanged):
// "image/jpeg", "image/png", "image/webp" or "image/gif" by the bytes' signature; none for anything else.
std::optional<QString> pictureContentType(const QByteArray& bytes);

}  // namespace halvoren
