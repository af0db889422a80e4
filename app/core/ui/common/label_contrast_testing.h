// Tests only: how readable a painted label is, measured on a screenshot.
//
//   const QImage shot = stage->grab(button->geometry()).toImage();
//   EXPECT_GE(labelContrast(shot, {26, 26}, textArea), 3.0);
//
// The fill colour is read at `fillAt`, where nothing but the control's background is painted; the label
// colour is the pixel of `textArea` that differs most from it (a glyph's fully covered pixel). Header only;
// any thread.
#pragma once

#include "app/core/theme/color_contrast.h"

#include <QtCore/QRect>

#include <QtGui/QImage>
#include <algorithm>

namespace halvoren::testing {

inline double labelContrast(const QImage& shot, QPoint fillAt, QRect textArea) {
  const QColor fill = shot.pixelColor(fillAt);
  double best = 1;
  const QRect area = textArea.intersected(shot.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      best = std::max(best, contrastRatio(shot.pixelColor(x, y), fill));
  }
  return best;
}

}  // namespace halvoren::testing
