#include "app/core/ui/consent/consent_checkbox.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kCircle = 24;
constexpr double kRing = 1.5;
constexpr double kGlyph = 20;
// The ring's strokes (3.5 px) and a pixel of air between it and the box.
constexpr double kRingMargin = 4.5;

QRectF boxIn(const QWidget* target) {
  return QRectF((target->width() - kCircle) / 2, ConsentCheckbox::kBoxTop, kCircle, kCircle);
}
}  // namespace

ConsentCheckbox::ConsentCheckbox(QWidget* parent) : ToggleTarget(ToggleKind::check, parent) {
  setObjectName(QStringLiteral("document-consent-checkbox"));
  setFixedSize(kTarget, kTarget);
  setAccessibleName(QStringLiteral("checkbox"));
}

void ConsentCheckbox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.4);
  const auto c = colors(this);
  const QRectF circle = boxIn(this);
  if (isChecked()) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(circle);
    paintIcon(p, circle, Icons::check, kGlyph, c.onAccent, IconStyle::bold);
  } else {
    p.setPen(QPen(c.accent, kRing));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle.adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2));
  }
}

QRectF ConsentCheckbox::focusRingRect() const {
  return boxIn(this).adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin);
}

}  // namespace halvoren
