#include "app/splash/halvoren_mark.h"

#include "app/core/utils/easing.h"
#include "app/splash/splash_colors.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvoren {

namespace {

constexpr double kMarkEnd = 0.72;
constexpr double kCoreRadius = 84;
constexpr double kCrossHalfThickness = 3;
constexpr double kCrossReach = 480;

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return color;
}

}  // namespace

HalvorenMarkFrame halvorenMarkFrame(double p) {
  HalvorenMarkFrame f;
  f.t = seg(p, 0, kMarkEnd);
  f.core = easeOutCubic(seg(f.t, 0, 0.1));
  // sin(π) is a hair above zero in floating point; the clamp keeps a negative hair from giving NaN.
  f.flash = std::pow(std::max(0.0, std::sin(std::numbers::pi * seg(f.t, 0.16, 0.3))), 1.5);
  f.ring = easeOutCubic(seg(f.t, 0.2, 0.62));

  if (f.ring > 0 && f.ring < 1) {
    const double fade = 1 - f.ring;
    f.outerRing = HalvorenMarkFrame::Ring{520 * f.ring + 60, std::max(16 * fade, 0.5),
                                          withAlpha(SplashColors::paleGold(), 0.7 * fade)};
    f.innerRing = HalvorenMarkFrame::Ring{420 * f.ring + 30, std::max(4 * fade, 0.5),
                                          withAlpha(SplashColors::cream(), 0.5 * fade)};
  }
  if (f.flash > 0.02) f.glowRadius = 380 * f.flash + 84;
  if (f.flash > 0.1) f.crossHalfLength = kCrossReach * f.flash;

  const QPointF centre(kMarkCentre, kMarkCentre);
  f.coreDot = {centre, (0.9 * f.core + 0.1) * kCoreRadius * (0.5 * f.flash + 1),
               withAlpha(f.flash > 0.4 ? SplashColors::cream() : SplashColors::gold(), f.core)};

  for (std::size_t i = 0; i < kSplashSatellites.size(); ++i) {
    const SplashSatellite& s = kSplashSatellites[i];
    const double start = 0.36 + 0.05 * static_cast<double>(i);
    const double d = easeOutCubic(std::clamp((f.t - start) / 0.3, 0.0, 1.0));
    const double dx = s.x - kMarkCentre;
    const double dy = s.y - kMarkCentre;
    const double angle = std::atan2(dy, dx) + (1 - d) * std::numbers::pi / 3;
    const double distance = std::hypot(dx, dy) * (1 + 0.65 * (1 - d));
    QColor white(Qt::white);
    white.setAlpha(static_cast<int>(std::lround(255 * std::clamp(1.2 * d, 0.0, 1.0))));
    f.satellites[i] = {
        QPointF(kMarkCentre + std::cos(angle) * distance, kMarkCentre + std::sin(angle) * distance),
        s.radius * (0.6 + 0.4 * d), white};
  }
  return f;
}

void paintHalvorenMark(QPainter& painter, const QRectF& box, double p) {
  const HalvorenMarkFrame f = halvorenMarkFrame(p);
  const QPointF centre(kMarkCentre, kMarkCentre);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  const double scale = box.width() / kMarkDesignSize;
  painter.scale(scale, scale);

  painter.setBrush(Qt::NoBrush);
  for (const auto& ring : {f.outerRing, f.innerRing}) {
    if (!ring) continue;
    painter.setPen(QPen(ring->color, ring->strokeWidth));
    painter.drawEllipse(centre, ring->radius, ring->radius);
  }
  painter.setPen(Qt::NoPen);

  if (f.glowRadius) {
    const double r = *f.glowRadius;
    QRadialGradient glow(centre, r);
    glow.setColorAt(0.0, withAlpha(Qt::white, f.flash));
    glow.setColorAt(0.4, withAlpha(SplashColors::paleGold(), 0.6 * f.flash));
    glow.setColorAt(1.0, withAlpha(SplashColors::gold(), 0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, r, r);
  }

  if (f.crossHalfLength) {
    const double reach = *f.crossHalfLength;
    const QColor clear = withAlpha(SplashColors::cream(), 0);
    const QColor lit = withAlpha(SplashColors::cream(), 0.85 * f.flash);
    const QRectF horizontal(kMarkCentre - reach, kMarkCentre - kCrossHalfThickness, 2 * reach,
                            2 * kCrossHalfThickness);
    QLinearGradient across(horizontal.left(), 0, horizontal.right(), 0);
    across.setStops({{0.0, clear}, {0.5, lit}, {1.0, clear}});
    painter.fillRect(horizontal, across);
    const QRectF vertical(kMarkCentre - kCrossHalfThickness, kMarkCentre - reach, 2 * kCrossHalfThickness,
                          2 * reach);
    QLinearGradient down(0, vertical.top(), 0, vertical.bottom());
    down.setStops({{0.0, clear}, {0.5, lit}, {1.0, clear}});
    painter.fillRect(vertical, down);
  }

  painter.setBrush(f.coreDot.color);
  painter.drawEllipse(f.coreDot.centre, f.coreDot.radius, f.coreDot.radius);
  for (const auto& s : f.satellites) {
    painter.setBrush(s.color);
    painter.drawEllipse(s.centre, s.radius, s.radius);
  }
  painter.restore();
}

}  // namespace halvoren
