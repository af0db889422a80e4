// Prepares image bytes for upload: JPEG goes unchanged whatever its size; any other decodable image is
// re-encoded as PNG with its longer edge at most `maxEdge` pixels (proportions kept, never enlarged).
//
//   QByteArray ready = compressUploadImage(pickedBytes, 1600);   // the chat's bound; ideas use 2000
//
// Never fails: empty bytes and bytes that do not decode come back as they were. Decoding a large image is
// slow (a third of a second for a 4K screenshot): call it off the UI thread, as uploadImageCompressorProvider
// does. Pure; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

QByteArray compressUploadImage(const QByteArray& bytes, int maxEdge);
// The file at `path` read and prepared as above; none when it cannot be read.
std::optional<QByteArray> compressUploadImageFile(const QString& path, int maxEdge);

}  // namespace halvoren
