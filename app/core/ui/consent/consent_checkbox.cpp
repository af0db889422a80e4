#include "app/core/ui/consent/consent_checkbox.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kCircle = 24;
constexpr double kRing = 1.5;
constexpr double kGlyph = 20;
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
  const QRectF circle((width() - kCircle) / 2, 0, kCircle, kCircle);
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

}  // namespace halvoren
