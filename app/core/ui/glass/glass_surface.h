// GlassSurface: the frosted chrome of floating controls (top-bar buttons, the tab bar, pills): a tint of the
// app palette's surfaceOverlay at 72 % over soft shadows, clipped to a pill or to a corner radius.
//
// paintGlass() paints the surface for controls that draw it themselves; GlassSurface wraps a child.
//
//   auto* pill = new GlassSurface(row, std::nullopt, this);      // pill-shaped
//   paintGlass(painter, this, QRectF(rect()), std::nullopt);      // inside a control's paintEvent
//
// Qt Widgets has no backdrop filter, so the content behind is not blurred: the translucent tint alone carries
// the glass look. UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

namespace halvoren {

inline constexpr double kGlassOpacity = 0.72;

// The glass fill of `box` (a pill when `cornerRadius` is absent), with the palette of `widget`.
void paintGlass(QPainter& painter, const QWidget* widget, const QRectF& box,
                std::optional<double> cornerRadius);
// The shadow that a glass control filling its whole rectangle casts (black at 12 % through the fill's
// opacity, 8 px down, blur 40), of the same shape as its glass: a pill when `cornerRadius` is absent. The
// blurred shape comes from a cache, so whatever repaints under the control costs no blur.
void applyGlassShadow(QWidget* widget, std::optional<double> cornerRadius,
                      double fillOpacity = kGlassOpacity);

class GlassSurface : public QWidget {
  Q_OBJECT

 public:
  GlassSurface(QWidget* child, std::optional<double> cornerRadius = std::nullopt, QWidget* parent = nullptr);

  QSize sizeHint() const override { return child_->sizeHint(); }
  QWidget* child() const { return child_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* child_;
  std::optional<double> cornerRadius_;
};

}  // namespace halvoren
