#include "app/core/ui/glass/glass_surface.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"

#include <QtCore/QHashFunctions>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

QPainterPath glassShape(const QRectF& box, std::optional<double> cornerRadius) {
  return cornerRadius ? roundedRect(box, *cornerRadius) : pillPath(box);
}

// The glass of `box` filled once into a pixmap whose origin lies `lead` before the box, so that it lands on
// whole device pixels. Qt splits an antialiased fill of more than about a hundred spans (a 44 px circle is one)
// over its painting threads, and that hand-over cost more than the fill on every repaint under a top bar; a
// pixmap of a control's height is drawn on the painting thread alone.
QPixmap glassPixmap(const QRectF& box, std::optional<double> cornerRadius, const QColor& fill, double dpr,
                    QPointF lead) {
  const QString key =
      pixmapCacheKey(u"halvoren-glass", qHashMulti(0, box.width(), box.height(), cornerRadius.value_or(-1),
                                                   fill.rgba(), dpr, lead.x(), lead.y()));
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  const QSize size(static_cast<int>(std::ceil((box.width() + lead.x()) * dpr)),
                   static_cast<int>(std::ceil((box.height() + lead.y()) * dpr)));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dpr, dpr);
    p.fillPath(glassShape(QRectF(lead, box.size()), cornerRadius), fill);
  }
  pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

}  // namespace

void paintGlass(QPainter& painter, const QWidget* widget, const QRectF& box,
                std::optional<double> cornerRadius) {
  const QColor fill = withOpacity(colors(widget).surfaceOverlay, kGlassOpacity);
  // A painter scaled or turned (a button growing as it is pressed) fills the shape itself.
  if (box.isEmpty() || painter.transform().type() > QTransform::TxTranslate) {
    painter.fillPath(glassShape(box, cornerRadius), fill);
    return;
  }
  const double dpr = std::max(1.0, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
  const QPointF device = painter.transform().map(box.topLeft()) * dpr;
  // Sixteenths of a device pixel: enough for the edge's coverage, few enough keys.
  const QPointF lead(std::round((device.x() - std::floor(device.x())) * 16) / 16 / dpr,
                     std::round((device.y() - std::floor(device.y())) * 16) / 16 / dpr);
  painter.drawPixmap(box.topLeft() - lead, glassPixmap(box, cornerRadius, fill, dpr, lead));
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
