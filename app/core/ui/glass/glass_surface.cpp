#include "app/core/ui/glass/glass_surface.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

void paintGlass(QPainter& painter, const QWidget* widget, const QRectF& box,
                std::optional<double> cornerRadius) {
  const auto shape = cornerRadius ? roundedRect(box, *cornerRadius) : pillPath(box);
  painter.fillPath(shape, withOpacity(colors(widget).surfaceOverlay, kGlassOpacity));
}

void applyGlassShadow(QWidget* widget, std::optional<double> cornerRadius, double fillOpacity) {
  // The shadow of a translucent fill is as faint as the fill is.
  const int alpha = int(std::lround(31 * std::clamp(fillOpacity, 0.0, 1.0)));
  setKitRoundedShadow(widget, KitShadow{QColor(0, 0, 0, alpha), {0, 8}, 40}, cornerRadius);
}

GlassSurface::GlassSurface(QWidget* child, std::optional<double> cornerRadius, QWidget* parent)
    : QWidget(parent), child_(child), cornerRadius_(cornerRadius) {
  child_->setParent(this);
  applyGlassShadow(this, cornerRadius_);
}

void GlassSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
}

void GlassSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintGlass(p, this, QRectF(rect()), cornerRadius_);
}

}  // namespace halvoren
