#include "app/features/songs/presentation/sheet_view/song_snippet_text.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {
namespace {

constexpr TextStyle kPlainStyle{13, QFont::Normal, -0.08};
constexpr TextStyle kMarkStyle{13, QFont::DemiBold};
const QString kEllipsis = QStringLiteral("…");

struct Run {
  QString text;
  bool highlighted;
};

// The parts that fit `width` on one line, the last one cut and ended with an ellipsis when they do not all
// fit. Line feeds are drawn as blanks: the line stays one line.
QList<Run> fitRuns(const QList<SnippetPart>& parts, double width, const QFont& plain, const QFont& mark) {
  const QFontMetricsF plainMetrics(plain);
  const QFontMetricsF markMetrics(mark);
  QList<Run> runs;
  double x = 0;
  for (const SnippetPart& part : parts) {
    QString text = part.text;
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    const QFontMetricsF& fm = part.highlighted ? markMetrics : plainMetrics;
    const double w = fm.horizontalAdvance(text);
    if (x + w <= width) {
      runs.append(Run{text, part.highlighted});
      x += w;
      continue;
    }
    // Cut this run so that it and the ellipsis fit.
    const double room = width - x - fm.horizontalAdvance(kEllipsis);
    qsizetype keep = text.size();
    while (keep > 0 && fm.horizontalAdvance(text.left(keep)) > room) --keep;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
    runs.append(Run{text.left(keep) + kEllipsis, part.highlighted});
    break;
  }
  return runs;
}

}  // namespace

SongSnippetText::SongSnippetText(const QString& markedText, QWidget* parent)
    : QWidget(parent), parts_(parseSongSnippet(markedText)) {
  setObjectName(QStringLiteral("song-snippet-text"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SongSnippetText::setMarkedText(const QString& markedText) {
  parts_ = parseSongSnippet(markedText);
  update();
}

double SongSnippetText::height(const QWidget* view) {
  return std::ceil(std::max(QFontMetricsF(kitFont(view, kPlainStyle)).height(),
                            QFontMetricsF(kitFont(view, kMarkStyle)).height()));
}

void SongSnippetText::paint(QPainter& painter, const QRectF& box, const QList<SnippetPart>& parts,
                            const QWidget* view) {
  const QFont plain = kitFont(view, kPlainStyle);
  const QFont mark = kitFont(view, kMarkStyle);
  const QColor plainColor = kitColors(view).labelSecondary;
  const QColor markColor = colors(view).accent;
  painter.save();
  painter.setClipRect(box);
  double x = box.left();
  for (const Run& run : fitRuns(parts, box.width(), plain, mark)) {
    painter.setFont(run.highlighted ? mark : plain);
    painter.setPen(run.highlighted ? markColor : plainColor);
    const double w = QFontMetricsF(painter.font()).horizontalAdvance(run.text);
    painter.drawText(QRectF(x, box.top(), w + 1, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, run.text);
    x += w;
  }
  painter.restore();
}

QString SongSnippetText::shownText() const {
  QString out;
  for (const Run& run : fitRuns(parts_, width(), kitFont(this, kPlainStyle), kitFont(this, kMarkStyle)))
    out += run.text;
  return out;
}

QSize SongSnippetText::sizeHint() const {
  QString all;
  for (const SnippetPart& p : parts_) all += p.text;
  return QSize(int(std::ceil(QFontMetricsF(kitFont(this, kMarkStyle)).horizontalAdvance(all))),
               int(height(this)));
}

QSize SongSnippetText::minimumSizeHint() const { return QSize(0, int(height(this))); }

void SongSnippetText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paint(painter, QRectF(rect()), parts_, this);
}

}  // namespace halvoren
