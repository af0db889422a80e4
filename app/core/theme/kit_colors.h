// KitColors: the six translucent glass tints; one set serves both themes.
//
//   painter.fillRect(box, isDark ? kit(this).glassFillDark : colors(this).background);
//
// An immutable value; copy freely, any thread.
#pragma once

#include <QtGui/QColor>

namespace halvoren {

struct KitColors {
  QColor glassHighlight;
  QColor glassAccent;
  QColor glassHairline;
  QColor glassFillLight;
  QColor glassFillDark;
  QColor glassAccentTint;

  static const KitColors& standard();

  // Every colour interpolated towards `other` at `t`; itself when `other` is absent.
  KitColors lerp(const KitColors* other, double t) const;

  bool operator==(const KitColors&) const = default;
};

}  // namespace halvoren
