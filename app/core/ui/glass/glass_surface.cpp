#include "app/core/ui/glass/glass_surface.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"

#include <QtGui/QPainter>

namespace halvoren {

void paintGlass(QPainter& painter, const QWidget* widget, const QRectF& box,
                std::optional<double> cornerRadius) {
  const auto shape = cornerRadius ? roundedRect(box, *cornerRadius) : pillPath(box);
  painter.fillPath(shape, withOpacity(colors(widget).surfaceOverlay, 0.72));
}

void applyGlassShadow(QWidget* widget) { setKitShadow(widget, KitShadow{QColor(0, 0, 0, 31), {0, 8}, 40}); }

GlassSurface::GlassSurface(QWidget* child, std::optional<double> cornerRadius, QWidget* parent)
    : QWidget(parent), child_(child), cornerRadius_(cornerRadius) {
  child_->setParent(this);
  applyGlassShadow(this);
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
