#include "foundation/testing/painted_texts.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace halvoren::foundation::testing {

PaintedTexts::Engine::Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void PaintedTexts::Engine::drawTextItem(const QPointF& position, const QTextItem& item) {
  texts.append(item.text());
  // The painter's transform is not applied to `position` for an engine of this kind.
  const QPointF at = state ? state->transform().map(position) : position;
  runs.append({item.text(), at, item.renderFlags().testFlag(QTextItem::RightToLeft), item.font(),
               state ? state->pen().color() : QColor()});
}

void PaintedTexts::Engine::drawPath(const QPainterPath& path) {
  const QPainterPath at = state ? state->transform().map(path) : path;
  // Closed when it ends where it began (a ring, a rounded box); a tick's stroke does not.
  const int n = path.elementCount();
  const bool closed = n > 1 && QPointF(path.elementAt(n - 1)) == QPointF(path.elementAt(0));
  outlines.append({at, closed, state ? state->pen().color() : QColor()});
}

void PaintedTexts::Engine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
  if (count <= 0) return;
  QPainterPath path(points[0]);
  for (int i = 1; i < count; ++i) path.lineTo(points[i]);
  const bool closed = mode != PolylineMode;
  if (closed) path.closeSubpath();
  outlines.append(
      {state ? state->transform().map(path) : path, closed, state ? state->pen().color() : QColor()});
}

PaintedTexts::PaintedTexts(QSize size) : size_(size) {}

PaintedTexts::~PaintedTexts() = default;

QPaintEngine* PaintedTexts::paintEngine() const { return &engine_; }

const QStringList& PaintedTexts::texts() const { return engine_.texts; }

QString PaintedTexts::joined() const { return engine_.texts.join(u'\n'); }

const QList<PaintedTexts::Run>& PaintedTexts::runs() const { return engine_.runs; }

const QList<PaintedTexts::Outline>& PaintedTexts::outlines() const { return engine_.outlines; }

QStringList PaintedTexts::shownLines() const {
  QList<Run> sorted = engine_.runs;
  // The isolates that set a received text apart (U+2066-U+2069) show nothing, and a run of them alone is none.
  for (Run& run : sorted) {
    run.text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
  }
  sorted.removeIf([](const Run& run) { return run.text.isEmpty(); });
  std::stable_sort(sorted.begin(), sorted.end(), [](const Run& a, const Run& b) {
    if (qRound(a.position.y()) != qRound(b.position.y())) return a.position.y() < b.position.y();
    return a.position.x() < b.position.x();
  });
  QStringList lines;
  std::optional<int> baseline;
  const Run* previous = nullptr;
  for (const Run& run : sorted) {
    // A run painted again over itself (a formatted range drawn on its plain text) reads once.
    const bool again = previous && previous->text == run.text && previous->position == run.position;
    previous = &run;
    if (again) continue;
    QString shown = run.text;
    if (run.rightToLeft) std::reverse(shown.begin(), shown.end());
    if (baseline == qRound(run.position.y())) {
      lines.last() += shown;
    } else {
      lines.append(shown);
      baseline = qRound(run.position.y());
    }
  }
  return lines;
}

int blankDeviceMetric(QPaintDevice::PaintDeviceMetric metric, QSize size) {
  constexpr int kDpi = 96;
  switch (metric) {
    case QPaintDevice::PdmWidth:
      return size.width();
    case QPaintDevice::PdmHeight:
      return size.height();
    case QPaintDevice::PdmWidthMM:
      return size.width() * 254 / (10 * kDpi);
    case QPaintDevice::PdmHeightMM:
      return size.height() * 254 / (10 * kDpi);
    case QPaintDevice::PdmNumColors:
      return INT_MAX;
    case QPaintDevice::PdmDepth:
      return 32;
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
      return kDpi;
    case QPaintDevice::PdmDevicePixelRatio:
      return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
      return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
      return 0;
  }
}

int PaintedTexts::metric(PaintDeviceMetric metric) const { return blankDeviceMetric(metric, size_); }

}  // namespace halvoren::foundation::testing
