// HalvorenMark: the animated brand mark of the splash as a pure function of the splash progress p in [0, 1]:
// a gold core dot that appears, a flash with a glow and a cross of light, two shock rings, and eight white
// satellites that spiral in to their places. The mark finishes at p = 0.72 and stays still afterwards.
//
//   const HalvorenMarkFrame frame = halvorenMarkFrame(p);      // what is drawn at p (tests read it)
//   paintHalvorenMark(painter, QRectF(0, 0, 280, 280), p);     // drawn into a square
//
// Geometry is in a 1024 × 1024 design square centred on (512, 512); painting scales it uniformly by the box's
// width / 1024. Pure and cheap; painting is UI thread only.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QColor>

#include <array>
#include <optional>

class QPainter;

namespace halvoren {

struct SplashSatellite {
  double x;
  double y;
  double radius;
};

// The satellites' final centres and radii in design units, in drawing order.
inline constexpr std::array<SplashSatellite, 8> kSplashSatellites = {{
    {500, 265, 46},
    {694, 346, 54},
    {775, 540, 48},
    {694, 734, 38},
    {500, 815, 30},
    {306, 734, 28},
    {225, 540, 28},
    {306, 346, 34},
}};

inline constexpr double kMarkDesignSize = 1024;
inline constexpr double kMarkCentre = 512;

struct HalvorenMarkFrame {
  struct Circle {
    QPointF centre;
    double radius = 0;
    QColor color;  // alpha carries the opacity
  };
  struct Ring {
    double radius = 0;
    double strokeWidth = 0;
    QColor color;
  };

  double t = 0;      // the mark's own timeline: seg(p, 0, 0.72)
  double core = 0;   // core dot growth
  double flash = 0;  // the flash pulse, 1 at its peak
  double ring = 0;   // shock ring expansion

  std::optional<Ring> outerRing;  // while 0 < ring < 1
  std::optional<Ring> innerRing;
  std::optional<double> glowRadius;       // while flash > 0.02
  std::optional<double> crossHalfLength;  // while flash > 0.1
  Circle coreDot;
  std::array<Circle, 8> satellites;
};

HalvorenMarkFrame halvorenMarkFrame(double p);
void paintHalvorenMark(QPainter& painter, const QRectF& box, double p);

}  // namespace halvoren
