#include "foundation/testing/painted_texts.h"

#include <climits>

namespace halvoren::foundation::testing {

PaintedTexts::Engine::Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void PaintedTexts::Engine::drawTextItem(const QPointF&, const QTextItem& item) { texts.append(item.text()); }

PaintedTexts::PaintedTexts(QSize size) : size_(size) {}

PaintedTexts::~PaintedTexts() = default;

QPaintEngine* PaintedTexts::paintEngine() const { return &engine_; }

const QStringList& PaintedTexts::texts() const { return engine_.texts; }

QString PaintedTexts::joined() const { return engine_.texts.join(u'\n'); }

int PaintedTexts::metric(PaintDeviceMetric metric) const {
  constexpr int kDpi = 96;
  switch (metric) {
    case PdmWidth:
      return size_.width();
    case PdmHeight:
      return size_.height();
    case PdmWidthMM:
      return size_.width() * 254 / (10 * kDpi);
    case PdmHeightMM:
      return size_.height() * 254 / (10 * kDpi);
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return kDpi;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
    default:
      return 0;
  }
}

}  // namespace halvoren::foundation::testing
