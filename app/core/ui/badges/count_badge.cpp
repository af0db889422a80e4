#include "app/core/ui/badges/count_badge.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kTextPad = 5;
}

QString countBadgeText(qint64 count) { return count < 100 ? QString::number(count) : QStringLiteral("99+"); }

CountBadge::CountBadge(qint64 count, QWidget* parent) : QWidget(parent), count_(count) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(text());
}

void CountBadge::setCount(qint64 count) {
  count_ = count;
  setAccessibleName(text());
  updateGeometry();
  update();
}

void CountBadge::setStyle(double size, std::optional<QColor> color, std::optional<TextStyle> textStyle) {
  size_ = size;
  color_ = std::move(color);
  if (textStyle) textStyle_ = *textStyle;
  updateGeometry();
  update();
}

QSize CountBadge::sizeHint() const {
  const double w = std::max(size_, textWidth(text(), kitFont(this, textStyle_)) + 2 * kTextPad);
  return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(size_)));
}

void CountBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(pillPath(rect()), color_.value_or(colors(this).accent));
  drawText(p, QRectF(rect()), text(), kitFont(this, textStyle_), kitColors(this).onColor,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
