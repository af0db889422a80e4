// transcodeToPng: re-encodes the first frame of an image as PNG, optionally decoded so that its longer edge
// is at most `maxEdge` (the aspect ratio kept). None for empty bytes, bytes that are no image, or a failed
// encode.
//
//   std::optional<QByteArray> png = transcodeToPng(bmpBytes);
//   auto small = transcodeToPng(photo, 2048);   // 4000 x 3000 → 2048 x 1536
//
// Pure function; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>

#include <optional>

namespace halvoren {

std::optional<QByteArray> transcodeToPng(const QByteArray& bytes, std::optional<int> maxEdge = std::nullopt);

// The size to decode an image of `size` at for `maxEdge`: none when it already fits, else the longer side
// (the width when the sides are equal) becomes `maxEdge` and the other follows the aspect ratio.
std::optional<QSize> transcodeTargetSize(QSize size, int maxEdge);

}  // namespace halvoren
