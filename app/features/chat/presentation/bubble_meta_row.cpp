#include "app/features/chat/presentation/bubble_meta_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtCore/QHash>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

namespace halvoren {

namespace {

constexpr TextStyle kMetaStyle{11, QFont::Normal};
constexpr double kTicksSize = 14;
constexpr double kViewIconSize = 12;
constexpr char32_t kEyeGlyph = 0xE220;

// The line height of the last meta font asked for; none kept over a change of the application's fonts.
struct MetaLineHeight {
  QFont font;
  std::optional<double> height;
};
MetaLineHeight& metaLineHeight() {
  static MetaLineHeight kept;
  return kept;
}

// Keyed by the font and the text; emptied whole when full, and when the application's fonts change (the same
// font then may measure differently).
QHash<QString, double>& metaWidths() {
  static QHash<QString, double> cache;
  static const bool followsFonts = [] {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] {
        cache.clear();
        metaLineHeight().height.reset();
      });
    }
    return true;
  }();
  Q_UNUSED(followsFonts);
  return cache;
}

// QFont::key of the meta font, made again only for a font other than the last one (it builds a long text, and
// every meta run of every painted bubble asks for it).
const QString& metaFontKey(const QFont& font) {
  static QFont last;
  static QString key;
  if (key.isEmpty() || !(font == last)) {
    last = font;
    key = font.key();
  }
  return key;
}

// The text scale in force, as the meta font's pixel size shows it (sizes are whole pixels).
double scaleOf(const QWidget* view) { return kitFont(view, kMetaStyle).pixelSize() / kMetaStyle.size; }

}  // namespace

double MetaMeasure::width(const QString& text, double scale) {
  auto& cache = metaWidths();
  const QFont font = kitFont(kMetaStyle, scale);
  const QString key = metaFontKey(font) + u'|' + text;
  if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  if (cache.size() >= kCapacity) cache.clear();
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  double width = 0;
  if (line.isValid()) {
    line.setNumColumns(int(text.size()) + 1);
    width = line.naturalTextWidth();
  }
  layout.endLayout();
  cache.insert(key, width);
  return width;
}

double MetaMeasure::lineHeight(const QFont& font) {
  metaWidths();  // follows the application's fonts from now on
  MetaLineHeight& kept = metaLineHeight();
  if (!kept.height || !(font == kept.font)) {
    kept.font = font;
    kept.height = QFontMetricsF(font).height();
  }
  return *kept.height;
}

int MetaMeasure::cacheSize() { return int(metaWidths().size()); }
void MetaMeasure::clearCache() {
  metaWidths().clear();
  metaLineHeight().height.reset();
}

double BubbleMetaRow::width(const QWidget* view) const {
  const double scale = scaleOf(view);
  double w = MetaMeasure::width(time, scale);
  if (edited) w += MetaMeasure::width(editedLabel, scale) + 4;
  if (outgoing) w += 4 + kTicksSize;
  if (readCount) w += MetaMeasure::width(QString::number(*readCount), scale) + kViewIconSize + 2 + 8;
  return w;
}

double BubbleMetaRow::height(const QWidget* view) const {
  return std::max(kTicksSize, MetaMeasure::lineHeight(kitFont(view, kMetaStyle)));
}

void BubbleMetaRow::paint(QPainter& painter, QPointF topLeft, const QWidget* view,
                          const MetaRowColors& meta) const {
  paint(painter, topLeft, BubbleInk::of(view), meta);
}

void BubbleMetaRow::paint(QPainter& painter, QPointF topLeft, const BubbleInk& ink,
                          const MetaRowColors& meta) const {
  const QFont font = ink.font(kMetaStyle);
  const double scale = font.pixelSize() / kMetaStyle.size;
  const double h = std::max(kTicksSize, MetaMeasure::lineHeight(font));
  const QColor textColor = failed ? ink.palette.destructive : meta.time;
  const QColor iconColor = failed ? ink.palette.destructive : meta.icon;
  double x = topLeft.x();
  auto drawRun = [&](KeptText& laidOut, const QString& text) {
    const double w = MetaMeasure::width(text, scale);
    laidOut.draw(painter, QRectF(x, topLeft.y(), w + 1, h), text, font, textColor,
                 {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    x += w;
  };
  if (readCount) {
    paintIcon(painter, QRectF(x, topLeft.y() + (h - kViewIconSize) / 2, kViewIconSize, kViewIconSize),
              kEyeGlyph, kViewIconSize, iconColor);
    x += kViewIconSize + 2;
    drawRun(texts[0], QString::number(*readCount));
    x += 8;
  }
  if (edited) {
    drawRun(texts[1], editedLabel);
    x += 4;
  }
  drawRun(texts[2], time);
  if (outgoing) {
    x += 4;
    paintStatusTicks(painter, QRectF(x, topLeft.y() + (h - kTicksSize) / 2, kTicksSize, kTicksSize),
                     failed ? MessageDeliveryStatus::failed : status, iconColor, meta.read,
                     ink.palette.destructive);
  }
}

void paintStatusTicks(QPainter& painter, const QRectF& box, MessageDeliveryStatus status, const QColor& color,
                      const QColor& readColor, const QColor& danger) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = box.width();
  auto tick = [&](double dx, const QColor& c) {
    QPainterPath p;
    p.moveTo(box.left() + dx + s * 0.12, box.top() + s * 0.55);
    p.lineTo(box.left() + dx + s * 0.36, box.top() + s * 0.78);
    p.lineTo(box.left() + dx + s * 0.80, box.top() + s * 0.28);
    painter.setPen(QPen(c, s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(p);
  };
  switch (status) {
    case MessageDeliveryStatus::sending: {
      painter.setPen(QPen(color, s * 0.08));
      painter.setBrush(Qt::NoBrush);
      const QRectF ring = box.adjusted(s * 0.12, s * 0.12, -s * 0.12, -s * 0.12);
      painter.drawEllipse(ring);
      painter.drawLine(ring.center(), ring.center() - QPointF(0, ring.height() * 0.3));
      painter.drawLine(ring.center(), ring.center() + QPointF(ring.width() * 0.22, 0));
      break;
    }
    case MessageDeliveryStatus::sent:
      tick(0, color);
      break;
    case MessageDeliveryStatus::read:
      tick(-s * 0.12, readColor);
      tick(s * 0.16, readColor);
      break;
    case MessageDeliveryStatus::failed:
      paintIcon(painter, box, Icons::warningCircle, s, danger, IconStyle::fill);
      break;
  }
  painter.restore();
}

}  // namespace halvoren
