// The content type that goes with a file into an upload's init call: by the file's extension, or by the
// signature of image bytes.
//
//   contentTypeForExtension(u"PDF"_s);          // "application/pdf"
//   uploadImageContentType(pngBytes);           // "image/png"; anything unrecognised is "image/jpeg"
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

// "image/png" or "image/webp" by the bytes' signature; "image/jpeg" for everything else (too short included).
QString uploadImageContentType(const QByteArray& bytes);

}  // namespace halvoren
