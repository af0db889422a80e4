// AuthBrandHero: the brand block of the sign-in frame: the orbital mark (a gold centre dot ringed by eight
// white dots), the brand title and the motto, centred with 28 px of space around them. Compact (portrait
// windows) it is smaller: a 64 px mark and a 26 px title instead of 88 px and 32 px.
//
//   auto* hero = new AuthBrandHero(/*compact=*/false, this);
//   hero->resize(hero->sizeHint());
//
// Painted in the brand colours on a transparent background; meant to stand on SplashBackdrop. UI thread only.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

#include <array>

class QPainter;

namespace halvoren {

class AuthBrandHero : public QWidget {
  Q_OBJECT

 public:
  explicit AuthBrandHero(bool compact = false, QWidget* parent = nullptr);

  bool isCompact() const { return compact_; }
  void setCompact(bool compact);
  int markSide() const;

  // The dots of the orbital mark in a square `box`: the centre dot first (radius 0.2 r), then the eight ring
  // dots (radius 0.095 r on a circle of 0.78 r, the first straight above the centre, then every 45°
  // clockwise).
  struct Dot {
    QPointF centre;
    double radius = 0;
  };
  static std::array<Dot, 9> orbitalDots(const QRectF& box);
  static void paintOrbitalMark(QPainter& painter, const QRectF& box, const QColor& centre,
                               const QColor& dots);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Metrics;
  Metrics metrics() const;

  bool compact_;
};

}  // namespace halvoren
