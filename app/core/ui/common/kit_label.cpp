#include "app/core/ui/common/kit_label.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

KitLabel::KitLabel(QString text, TextStyle style, ColorOf color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(style), color_(std::move(color)) {
  // Before its first name: a reader that asks about the label then gets the kit's interface.
  installKitAccessibility();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(text_);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void KitLabel::setText(const QString& text) {
  const bool changed = text != text_;
  if (changed) dropLayouts();
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
  if (!changed) return;
  if (live_) notifyAccessibleName(this);
  emit textChanged(text_);
}

void KitLabel::setMaxLines(int lines) {
  if (lines != maxLines_) dropLayouts();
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

QFont KitLabel::currentFont() const {
  QFont font = kitFont(this, style_);
  if (font != layoutFont_) {
    dropLayouts();
    layoutFont_ = font;
  }
  return font;
}

void KitLabel::dropLayouts() const {
  naturalWidth_.reset();
  heights_.fill({});
  nextHeight_ = 0;
}

int KitLabel::naturalWidth() const {
  const QFont font = currentFont();
  if (!naturalWidth_) naturalWidth_ = static_cast<int>(std::ceil(textWidth(text_, font)));
  return *naturalWidth_;
}

int KitLabel::heightForWidth(int width) const {
  const QFont font = currentFont();
  for (const KnownHeight& known : heights_) {
    if (known.width == width) return known.height;
  }
  const double h = text_.isEmpty()
                       ? QFontMetricsF(font).height()
                       : textHeight(text_, font, width, {.maxLines = maxLines_, .wrap = maxLines_ != 1});
  const int height = static_cast<int>(std::ceil(h));
  // A layout pass asks a few widths (the minimum, the hint, the one it gives); the oldest answer goes first.
  heights_[nextHeight_] = {width, height};
  nextHeight_ = (nextHeight_ + 1) % heights_.size();
  return height;
}

QSize KitLabel::sizeHint() const {
  const int w = naturalWidth();
  return QSize(w, heightForWidth(std::max(1, w)));
}

QSize KitLabel::minimumSizeHint() const { return QSize(0, heightForWidth(10000)); }

void KitLabel::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  lines_.draw(p, QRectF(rect()), text_, currentFont(), color_(this),
              {.maxLines = maxLines_, .alignment = alignment_, .wrap = maxLines_ != 1});
}

KitLabel::ColorOf labelColor(bool secondary) {
  if (secondary) return [](const QWidget* w) { return kitColors(w).labelSecondary; };
  return [](const QWidget* w) { return kitColors(w).labelPrimary; };
}

}  // namespace halvoren
