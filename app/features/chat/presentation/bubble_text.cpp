#include "app/features/chat/presentation/bubble_text.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace halvoren {

namespace {

// The lines of `layout` within `width` under `options`; the text of the last allowed line cut with an
// ellipsis when more would follow. Gives the text as shown.
QString bubbleTextLines(QTextLayout& layout, double width, const TextOptions& options, const QFont& font) {
  QTextOption textOption(options.alignment);
  textOption.setWrapMode(options.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(textOption);
  layout.setFont(font);
  QString shown = layout.text();
  layout.beginLayout();
  double y = 0;
  int lines = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
    ++lines;
    if (options.maxLines > 0 && lines == options.maxLines) {
      const int end = line.textStart() + line.textLength();
      if (end < layout.text().size() || (!options.wrap && line.naturalTextWidth() > width)) {
        const QString rest = layout.text().mid(line.textStart()).simplified();
        const QString last = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
        shown = layout.text().left(line.textStart()) + last;
      }
      break;
    }
  }
  layout.endLayout();
  return shown;
}

}  // namespace

void BubbleText::layOut(const QString& text, const QFont& font, double width, const TextOptions& options) {
  if (layout_ && width == width_ && options.maxLines == options_.maxLines &&
      options.alignment == options_.alignment && options.wrap == options_.wrap && text == text_ &&
      font == font_)
    return;
  text_ = text;
  font_ = font;
  width_ = width;
  options_ = options;
  // As drawText: a first pass finds the text as shown, and a text cut with an ellipsis is laid out again.
  // The layout keeps its shaped glyphs, so drawing it shapes nothing again.
  layout_ = std::make_unique<QTextLayout>(text);
  layout_->setCacheEnabled(true);
  const QString shown = bubbleTextLines(*layout_, width, options, font);
  if (shown != text) {
    layout_ = std::make_unique<QTextLayout>(shown);
    layout_->setCacheEnabled(true);
    bubbleTextLines(*layout_, width, options, font);
  }
  height_ = 0;
  for (int i = 0; i < layout_->lineCount(); ++i) height_ = layout_->lineAt(i).rect().bottom();
}

double BubbleText::draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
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

double BubbleText::height(const QString& text, const QFont& font, double width, TextOptions options) {
  layOut(text, font, width, options);
  return height_;
}

}  // namespace halvoren
