#include "app/features/chat/presentation/media_viewer/viewer_glyph_button.h"

#include "app/core/theme/icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {
// A dark grey that stands out from the black backdrop and still darkens a bright picture under it.
const QColor kGlyphButtonFill(72, 72, 74, 184);
constexpr double kGlyphSize = 20;
}  // namespace

ViewerGlyphButton::ViewerGlyphButton(char32_t glyph, QString label, QWidget* parent)
    : TapTarget(parent), glyph_(glyph), label_(std::move(label)) {
  setFixedSize(kSize, kSize);
  setAccessibleName(label_);
  setToolTip(label_);
  setCursor(Qt::PointingHandCursor);
}

void ViewerGlyphButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.4);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  p.fillPath(circle, kGlyphButtonFill);
  p.setFont(iconFont(kGlyphSize));
  p.setPen(Qt::white);
  p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&glyph_, 1));
  paintInk(p, circle);
}

}  // namespace halvoren
