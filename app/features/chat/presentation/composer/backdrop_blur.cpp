#include "app/features/chat/presentation/composer/backdrop_blur.h"

#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

void boxBlurPass(const QImage& from, QImage& to, int radius, bool horizontal) {
  const int w = from.width();
  const int h = from.height();
  const int lines = horizontal ? h : w;
  const int length = horizontal ? w : h;
  for (int line = 0; line < lines; ++line) {
    int sum[4] = {0, 0, 0, 0};
    auto at = [&](int i) -> const uchar* {
      i = std::clamp(i, 0, length - 1);
      return horizontal ? from.constScanLine(line) + 4 * i : from.constScanLine(i) + 4 * line;
    };
    for (int i = -radius; i <= radius; ++i)
      for (int c = 0; c < 4; ++c) sum[c] += at(i)[c];
    const int span = 2 * radius + 1;
    for (int i = 0; i < length; ++i) {
      uchar* out = horizontal ? to.scanLine(line) + 4 * i : to.scanLine(i) + 4 * line;
      for (int c = 0; c < 4; ++c) out[c] = static_cast<uchar>(sum[c] / span);
      const uchar* add = at(i + radius + 1);
      const uchar* drop = at(i - radius);
      for (int c = 0; c < 4; ++c) sum[c] += add[c] - drop[c];
    }
  }
}

}  // namespace

QImage blurImage(const QImage& image, int radius) {
  if (image.isNull() || radius < 1) return image;
  QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage b(a.size(), a.format());
  for (int pass = 0; pass < 3; ++pass) {
    boxBlurPass(a, b, radius, true);
    boxBlurPass(b, a, radius, false);
  }
  a.setDevicePixelRatio(image.devicePixelRatio());
  return a;
}

void BackdropBlur::paint(QPainter& painter, QWidget* glass, QWidget* source, const QRectF& box,
                         double strength) {
  if (!source || grabbing_) return;
  const bool dark = isDarkTheme(glass);
  if (cached_.isNull() || size_ != glass->size() || dark_ != dark) {
    // The two need not be parent and child: the glass usually floats over a sibling.
    QWidget* top = glass->window();
    if (top != source->window()) return;
    // A paint of the glass during its own snapshot draws no backdrop.
    grabbing_ = true;
    const QRect below(source->mapFrom(top, glass->mapTo(top, QPoint(0, 0))), glass->size());
    const QImage shot = source->grab(below).toImage();
    grabbing_ = false;
    const int radius = std::max(1, static_cast<int>(std::round(strength / 3)));
    cached_ = blurImage(shot, radius);
    size_ = glass->size();
    dark_ = dark;
    ++snapshots_;
  }
  painter.drawImage(box, cached_, QRectF(QPointF(), QSizeF(cached_.size())));
}

}  // namespace halvoren
