#include "app/core/theme/color_contrast.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double worstContrast(const QColor& top, std::initializer_list<QColor> backdrops) {
  double worst = 21;
  for (const QColor& backdrop : backdrops) {
    worst = std::min(worst, contrastRatio(compositeOver(top, backdrop), backdrop));
  }
  return worst;
}

// Black or white, whichever stands out more from the backdrops taken together.
QColor strongerExtreme(std::initializer_list<QColor> backdrops) {
  return worstContrast(Qt::black, backdrops) >= worstContrast(Qt::white, backdrops) ? QColor(Qt::black)
                                                                                    : QColor(Qt::white);
}

}  // namespace

double relativeLuminance(const QColor& color) {
  const QColor rgb = color.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor compositeOver(const QColor& top, const QColor& bottom) {
  const QColor t = top.toRgb();
  const QColor b = bottom.toRgb();
  const double a = t.alphaF();
  return QColor::fromRgbF(static_cast<float>(t.redF() * a + b.redF() * (1 - a)),
                          static_cast<float>(t.greenF() * a + b.greenF() * (1 - a)),
                          static_cast<float>(t.blueF() * a + b.blueF() * (1 - a)));
}

QColor disabledLabelColor(const QColor& label, std::initializer_list<QColor> backdrops) {
  // Steps of 5 %: fine enough to look the same as an exact solution, and the search is a few dozen
  // luminance sums.
  constexpr double kStep = 0.05;
  const double baseAlpha = label.alphaF();
  for (double opacity = kDisabledLabelOpacity; opacity <= 1.0 + 1e-9; opacity += kStep) {
    QColor faded = label;
    faded.setAlphaF(static_cast<float>(baseAlpha * std::min(opacity, 1.0)));
    if (worstContrast(faded, backdrops) >= kDisabledLabelMinContrast) return faded;
  }
  const QColor opaque = compositeOver(label, *backdrops.begin());
  const QColor extreme = strongerExtreme(backdrops);
  QColor moved = opaque;
  for (double t = kStep; t <= 1.0 + 1e-9; t += kStep) {
    const double k = std::min(t, 1.0);
    moved = QColor::fromRgbF(static_cast<float>(opaque.redF() + (extreme.redF() - opaque.redF()) * k),
                             static_cast<float>(opaque.greenF() + (extreme.greenF() - opaque.greenF()) * k),
                             static_cast<float>(opaque.blueF() + (extreme.blueF() - opaque.blueF()) * k));
    if (worstContrast(moved, backdrops) >= kDisabledLabelMinContrast) break;
  }
  return moved;
}

}  // namespace halvoren
