#include "app/market/secondary_door_button.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/disabled_label.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kIconSize = 20;
constexpr double kIconGap = 8;
constexpr double kSidePadding = 20;
constexpr double kShadowOpacity = 0.04;
constexpr double kShadowBlur = 4;
constexpr TextStyle kLabelStyle{17, QFont::DemiBold};

}  // namespace

SecondaryDoorButton::SecondaryDoorButton(char32_t icon, QString label, QWidget* parent)
    : TapTarget(parent), icon_(icon), label_(std::move(label)) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void SecondaryDoorButton::setLabel(const QString& label) {
  if (label_ == label) return;
  label_ = label;
  setAccessibleName(label);
  update();
}

void SecondaryDoorButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const HalvorenColors c = colors(this);
  const QRectF box(rect());
  const QPainterPath pill = pillPath(box.adjusted(0, 0, 0, -2));
  paintShadow(painter, pill, withOpacity(Qt::black, kShadowOpacity), QPointF(0, 2), kShadowBlur);
  painter.fillPath(pill, c.card);
  paintInk(painter, pill);

  const QFont font = kitFont(this, kLabelStyle);
  const double available = box.width() - 2 * kSidePadding - kIconSize - kIconGap;
  const double labelWidth = std::min(textWidth(label_, font), std::max(0.0, available));
  const double contentWidth = kIconSize + kIconGap + labelWidth;
  double x = (box.width() - contentWidth) / 2;
  const double mid = pill.boundingRect().center().y();
  // Disabled: the pill stays, the icon and label are dimmed only as far as they stay readable on it.
  const QColor tone = isEnabled() ? c.accent : disabledLabel(this, c.accent, c.card);
  paintIcon(painter, QRectF(x, mid - kIconSize / 2, kIconSize, kIconSize), icon_, kIconSize, tone);
  x += kIconSize + kIconGap;
  drawText(painter, QRectF(x, 0, labelWidth + 1, pill.boundingRect().height()), label_, font, tone,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
}

}  // namespace halvoren
