#include "app/core/ui/common/kit_shadow.h"

#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QWidget>

#include <cmath>

namespace halvoren {

namespace {

// Whether a widget inside `widget` has a graphics effect of its own that is switched on.
bool kitShadowHasInnerEffect(const QWidget* widget) {
  for (const QObject* child : widget->children()) {
    if (!child->isWidgetType()) continue;
    const auto* inner = static_cast<const QWidget*>(child);
    if (inner->graphicsEffect() && inner->graphicsEffect()->isEnabled()) return true;
    if (kitShadowHasInnerEffect(inner)) return true;
  }
  return false;
}

// Paints the cached blurred rounded rectangle under the widget, then the widget over it (no blur per paint).
class KitRoundedShadowEffect final : public QGraphicsEffect {
 public:
  explicit KitRoundedShadowEffect(QObject* parent) : QGraphicsEffect(parent) {}

  void set(const KitShadow& shadow, std::optional<double> radius) {
    if (shadow == shadow_ && radius == radius_) return;
    shadow_ = shadow;
    radius_ = radius;
    updateBoundingRect();
    update();
  }

  QRectF boundingRectFor(const QRectF& rect) const override {
    const double pad = std::ceil(shadow_.blur) + 2;
    return rect.united(rect.translated(shadow_.offset).adjusted(-pad, -pad, pad, pad));
  }

 protected:
  void draw(QPainter* painter) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    paintShadow(*painter, radius_ ? roundedRect(box, *radius_) : pillPath(box), shadow_.color, shadow_.offset,
                shadow_.blur);
    painter->restore();
    // Without an effect inside, the widget paints straight through this painter, only what needs it.
    const auto* widget = qobject_cast<const QWidget*>(parent());
    if (widget && !kitShadowHasInnerEffect(widget)) {
      drawSource(painter);
      return;
    }
    // Else it is drawn into a pixmap of its own, as Qt's opacity effect does: drawn straight through this
    // painter, a child with an effect of its own would find no active painter.
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->drawPixmap(offset, pixmap);
  }

 private:
  KitShadow shadow_;
  std::optional<double> radius_ = 0.0;
};

// Switches off whichever kit shadow the widget has: "no shadow" means none of either kind, so that a piece that
// puts a shadowed control inside a shadowed surface of its own never nests two effects (a child's effect inside
// its parent's pixmap is drawn at twice its offset).
void switchOffKitShadow(QWidget* widget) {
  QGraphicsEffect* effect = widget->graphicsEffect();
  if (qobject_cast<QGraphicsDropShadowEffect*>(effect) || dynamic_cast<KitRoundedShadowEffect*>(effect))
    effect->setEnabled(false);
}

}  // namespace

void setKitShadow(QWidget* widget, std::optional<KitShadow> shadow) {
  if (!shadow) {
    switchOffKitShadow(widget);
    return;
  }
  auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(widget->graphicsEffect());
  if (!effect) {
    effect = new QGraphicsDropShadowEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  effect->setColor(shadow->color);
  effect->setOffset(shadow->offset);
  effect->setBlurRadius(shadow->blur);
  effect->setEnabled(true);
}

void setKitRoundedShadow(QWidget* widget, std::optional<KitShadow> shadow, std::optional<double> radius) {
  if (!shadow) {
    switchOffKitShadow(widget);
    return;
  }
  auto* effect = dynamic_cast<KitRoundedShadowEffect*>(widget->graphicsEffect());
  if (!effect) {
    effect = new KitRoundedShadowEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  effect->set(*shadow, radius);
  effect->setEnabled(true);
}

}  // namespace halvoren
