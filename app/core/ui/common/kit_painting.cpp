#include "app/core/ui/common/kit_painting.h"

#include "app/core/ui/common/kept_text.h"
#include "app/core/ui/common/line_breaks.h"
#include "app/l10n/received_text.h"

#include <QtCore/QHashFunctions>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace halvoren {

namespace {

// Three box-blur passes over the alpha channel approximate a Gaussian.
void blurAlpha(QImage& image, int radius) {
  if (radius < 1) return;
  const int w = image.width();
  const int h = image.height();
  // The pixels' own memory, taken once: each scanLine() call checks whether the image must be detached.
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  std::vector<int> line(std::max(w, h));
  auto pass = [&](bool horizontal) {
    const int outer = horizontal ? h : w;
    const int inner = horizontal ? w : h;
    const qsizetype step = horizontal ? 4 : stride;
    for (int o = 0; o < outer; ++o) {
      uchar* const first = bits + (horizontal ? o * stride : static_cast<qsizetype>(o) * 4) + 3;
      for (int i = 0; i < inner; ++i) line[i] = first[i * step];
      int sum = 0;
      const int window = 2 * radius + 1;
      for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, inner - 1)];
      for (int i = 0; i < inner; ++i) {
        first[i * step] = static_cast<uchar>(sum / window);
        sum += line[std::min(i + radius + 1, inner - 1)] - line[std::max(i - radius, 0)];
      }
    }
  };
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
}

}  // namespace

QString layOutTextLines(QTextLayout& layout, double width, const TextOptions& options, const QFont& font) {
  QTextOption textOption(options.alignment);
  textOption.setWrapMode(options.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(textOption);
  layout.setFont(font);
  // Lines the text breaks itself start a line of their own; a "\n" is no break to the layout.
  if (const QString broken = layoutLineBreaks(layout.text()); broken != layout.text()) layout.setText(broken);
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
        // Cut the last line so that it ends with an ellipsis.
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

namespace {

// The cache key of a shadow: everything its pixels depend on. The shape is hashed by its own points, exactly
// and without flattening its curves: a shadowed piece over a scrolling list asks for its shadow every frame.
QString shadowKey(const QPainterPath& shape, const QColor& color, double blur, double dpr) {
  size_t seed = qHashMulti(0, shape.elementCount(), int(shape.fillRule()), color.rgba(), blur, dpr);
  for (int i = 0; i < shape.elementCount(); ++i) {
    const QPainterPath::Element e = shape.elementAt(i);
    seed = qHashMulti(seed, int(e.type), e.x, e.y);
  }
  return pixmapCacheKey(u"halvoren-shadow", seed);
}

}  // namespace

QString pixmapCacheKey(QStringView kind, size_t hash) {
  return kind.toString() + u':' + QString::number(quint64(hash), 16);
}

QPainterPath roundedRect(const QRectF& box, double radius) {
  QPainterPath path;
  path.addRoundedRect(box, radius, radius);
  return path;
}

QPainterPath pillPath(const QRectF& box) { return roundedRect(box, std::min(box.width(), box.height()) / 2); }

void paintShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, QPointF offset,
                 double blur) {
  if (color.alpha() == 0) return;
  const QRectF bounds = shape.boundingRect();
  const int pad = static_cast<int>(std::ceil(blur)) + 2;
  const double dpr = std::max(1.0, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
  const QString key = shadowKey(shape, color, blur, dpr);
  QPixmap pixmap;
  if (!QPixmapCache::find(key, &pixmap)) {
    const QSize size(static_cast<int>(std::ceil((bounds.width() + 2 * pad) * dpr)),
                     static_cast<int>(std::ceil((bounds.height() + 2 * pad) * dpr)));
    if (size.isEmpty()) return;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(dpr, dpr);
      p.translate(pad - bounds.left(), pad - bounds.top());
      p.fillPath(shape, QColor(0, 0, 0, 255));
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    // A box blur of radius r repeated three times spreads about as far as a blur of 2r.
    blurAlpha(image, static_cast<int>(std::round(blur * dpr / 2.0)));
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        row[x] = qRgba(color.red(), color.green(), color.blue(), qAlpha(row[x]) * color.alpha() / 255);
      }
    }
    pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pixmap);
  }
  painter.drawPixmap(bounds.topLeft() + offset - QPointF(pad, pad), pixmap);
}

double drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                const QColor& color, TextOptions options) {
  KeptText once;
  return once.draw(painter, box, text, font, color, options);
}

double textHeight(const QString& text, const QFont& font, double width, TextOptions options) {
  QTextLayout layout(text);
  layOutTextLines(layout, width, options, font);
  double height = 0;
  for (int i = 0; i < layout.lineCount(); ++i) height = layout.lineAt(i).rect().bottom();
  return height;
}

double textWidth(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  const QString broken = layoutLineBreaks(text);
  if (!broken.contains(QChar::LineSeparator)) return metrics.horizontalAdvance(broken);
  double widest = 0;
  for (const QStringView line : QStringView(broken).split(QChar::LineSeparator))
    widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
  return widest;
}

double drawReceivedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                        const QColor& color, TextOptions options) {
  return drawText(painter, box, receivedRun(text), font, color, options);
}

QString elidedReceivedRun(const QString& text, const QFont& font, double width) {
  const QString run = receivedRun(text);
  const QString elided = QFontMetricsF(font).elidedText(run, Qt::ElideRight, width);
  if (elided == run || elided.isEmpty()) return elided;
  // The cut took the run's closing isolate with it: set what is left apart again.
  return receivedRun(elided.mid(1));
}

}  // namespace halvoren
