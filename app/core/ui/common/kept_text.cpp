#include "app/core/ui/common/kept_text.h"

#include <QtGui/QPainter>

namespace halvoren {

void KeptText::layOut(const QString& text, const QFont& font, double width, const TextOptions& options) {
  if (layout_ && width == width_ && options.maxLines == options_.maxLines &&
      options.alignment == options_.alignment && options.wrap == options_.wrap && text == text_ &&
      font == font_)
    return;
  text_ = text;
  font_ = font;
  width_ = width;
  options_ = options;
  // A first pass finds the text as shown, and a text cut with an ellipsis is laid out again.
  // The layout keeps its shaped glyphs, so drawing it shapes nothing again.
  layout_ = std::make_unique<QTextLayout>(text);
  layout_->setCacheEnabled(true);
  const QString shown = layOutTextLines(*layout_, width, options, font);
  if (shown != layout_->text()) {
    layout_ = std::make_unique<QTextLayout>(shown);
    layout_->setCacheEnabled(true);
    layOutTextLines(*layout_, width, options, font);
  }
  height_ = 0;
  for (int i = 0; i < layout_->lineCount(); ++i) height_ = layout_->lineAt(i).rect().bottom();
}

double KeptText::draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& color, TextOptions options) {
  layOut(text, font, box.width(), options);
  double top = box.top();
  if (options.alignment & Qt::AlignVCenter) top += (box.height() - height_) / 2;
  if (options.alignment & Qt::AlignBottom) top += box.height() - height_;
  painter.save();
  painter.setPen(color);
  layout_->draw(&painter, QPointF(box.left(), top));
  painter.restore();
  return height_;
}

double KeptText::height(const QString& text, const QFont& font, double width, TextOptions options) {
  layOut(text, font, width, options);
  return height_;
}

}  // namespace halvoren
