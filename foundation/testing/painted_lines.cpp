#include "foundation/testing/painted_lines.h"

#include <QtGui/QImage>

namespace halvoren::foundation::testing {

int inkBands(const QImage& image) {
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x) ink = qAlpha(image.pixel(x, y)) > 64;
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}

}  // namespace halvoren::foundation::testing
