#include "app/core/ui/common/kit_label.h"

#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

KitLabel::KitLabel(QString text, TextStyle style, ColorOf color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(style), color_(std::move(color)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(text_);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void KitLabel::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void KitLabel::setMaxLines(int lines) {
  maxLines_ = lines;
  updateGeometry();
  update();
}

void KitLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void KitLabel::setColor(ColorOf color) {
  color_ = std::move(color);
  update();
}

int KitLabel::naturalWidth() const {
  return static_cast<int>(std::ceil(textWidth(text_, kitFont(this, style_))));
}

int KitLabel::heightForWidth(int width) const {
  const QFont font = kitFont(this, style_);
  const double h = text_.isEmpty()
                       ? QFontMetricsF(font).height()
                       : textHeight(text_, font, width, {.maxLines = maxLines_, .wrap = maxLines_ != 1});
  return static_cast<int>(std::ceil(h));
}

QSize KitLabel::sizeHint() const {
  const int w = naturalWidth();
  return QSize(w, heightForWidth(std::max(1, w)));
}

QSize KitLabel::minimumSizeHint() const { return QSize(0, heightForWidth(10000)); }

void KitLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  drawText(p, QRectF(rect()), text_, kitFont(this, style_), color_(this),
           {.maxLines = maxLines_, .alignment = alignment_, .wrap = maxLines_ != 1});
}

}  // namespace halvoren
