#include "app/core/platform/transcode_to_png.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <cmath>

namespace halvoren {

std::optional<QSize> transcodeTargetSize(QSize size, int maxEdge) {
  if (std::max(size.width(), size.height()) <= maxEdge) return std::nullopt;
  if (size.width() >= size.height()) {
    return QSize(maxEdge, std::max(1, int(std::lround(double(size.height()) * maxEdge / size.width()))));
  }
  return QSize(std::max(1, int(std::lround(double(size.width()) * maxEdge / size.height()))), maxEdge);
}

std::optional<QByteArray> transcodeToPng(const QByteArray& bytes, std::optional<int> maxEdge) {
  if (bytes.isEmpty()) return std::nullopt;
  QByteArray input = bytes;
  QBuffer source(&input);
  source.open(QIODevice::ReadOnly);
  QImageReader reader(&source);
  if (maxEdge) {
    const QSize size = reader.size();
    if (size.isValid()) {
      if (const auto target = transcodeTargetSize(size, *maxEdge)) reader.setScaledSize(*target);
    }
  }
  const QImage frame = reader.read();
  if (frame.isNull()) return std::nullopt;
  QByteArray png;
  QBuffer sink(&png);
  sink.open(QIODevice::WriteOnly);
  if (!frame.save(&sink, "PNG") || png.isEmpty()) return std::nullopt;
  return png;
}

}  // namespace halvoren
