// Prepares image bytes for upload: JPEG goes unchanged whatever its size; any other decodable image is
// re-encoded as PNG with its longer edge at most `maxEdge` pixels (proportions kept, never enlarged).
//
//   QByteArray ready = compressUploadImage(pickedBytes, 1600);   // the chat's bound; ideas use 2000
//
// Never fails: empty bytes and bytes that do not decode come back as they were. Decoding a large image is
// slow: call it off the UI thread (uploadImageCompressor does). Pure; any thread.
#pragma once

#include <QtCore/QByteArray>

namespace halvoren {

QByteArray compressUploadImage(const QByteArray& bytes, int maxEdge);

}  // namespace halvoren
