#include "app/features/forms/presentation/fields/form_compact_radio.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kRadioRing = 20;
constexpr double kRadioDot = 10;

}  // namespace

FormCompactRadio::FormCompactRadio(QString value, std::optional<QString> groupValue, QWidget* parent)
    : ToggleTarget(ToggleKind::radio, parent), value_(std::move(value)) {
  setFixedSize(kSize, kSize);
  setGroupValue(groupValue);
}

void FormCompactRadio::setOnSelected(std::function<void()> onSelected) { setOnTap(std::move(onSelected)); }

void FormCompactRadio::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.4);
  const QPointF centre(width() / 2.0, height() / 2.0);
  const QColor ring = isSelected() ? colors(this).accent : kitColors(this).labelTertiary;
  p.setPen(QPen(ring, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, kRadioRing / 2 - 1, kRadioRing / 2 - 1);
  if (isSelected()) {
    p.setPen(Qt::NoPen);
    p.setBrush(colors(this).accent);
    p.drawEllipse(centre, kRadioDot / 2, kRadioDot / 2);
  }
}

}  // namespace halvoren
