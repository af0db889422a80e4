#include "app/core/ui/toolbars/top_bar_scrim.h"

#include "app/core/theme/theme_lookup.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace halvoren {

void paintTopBarScrim(QPainter& painter, const QRectF& box, const QColor& color) {
  QLinearGradient gradient(box.topLeft(), box.bottomLeft());
  gradient.setColorAt(0.0, color);
  gradient.setColorAt(0.85, withOpacity(color, 0.7));
  gradient.setColorAt(1.0, withOpacity(color, 0.0));
  painter.fillRect(box, gradient);
}

TopBarScrim::TopBarScrim(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TopBarScrim::setColor(std::optional<QColor> color) {
  color_ = std::move(color);
  update();
}

void TopBarScrim::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintTopBarScrim(p, QRectF(rect()), color_.value_or(kitColors(this).bgPrimary));
}

}  // namespace halvoren
