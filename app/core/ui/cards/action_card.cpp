#include "app/core/ui/cards/action_card.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kPad = 16;
constexpr double kCircle = 48;
constexpr double kGap = 12;
constexpr double kChevron = 20;
constexpr double kRadius = 26;
constexpr double kLineGap = 2;
}  // namespace

ActionCard::ActionCard(char32_t icon, QString title, QString subtitle, QWidget* parent)
    : TapTarget(parent),
      icon_(icon),
      title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      press_(this, PressEffect::shrink, PressHaptic::none) {
  setAccessibleName(title_);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setKitShadow(this, KitShadow{QColor(0, 0, 0, 10), {0, 2}, 4});
}

double ActionCard::textWidthFor(double width) const {
  return std::max(0.0, width - 2 * kPad - kCircle - kGap - kGap - kChevron);
}

int ActionCard::heightForWidth(int width) const {
  const double w = textWidthFor(width);
  const double text = textHeight(title_, kitFont(this, TextStyles::headline), w, {.maxLines = 2}) + kLineGap +
                      textHeight(subtitle_, kitFont(this, TextStyles::footnote), w, {.maxLines = 2});
  return static_cast<int>(std::ceil(std::max(kCircle, text) + 2 * kPad));
}

QSize ActionCard::sizeHint() const { return QSize(343, heightForWidth(343)); }

void ActionCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  press_.applyScale(p, rect());
  if (!isEnabled()) p.setOpacity(0.4);
  const auto c = colors(this);
  const auto k = kitColors(this);
  const auto shape = roundedRect(rect(), kRadius);
  p.fillPath(shape, c.surface);
  paintInk(p, shape);

  const QRectF circle(kPad, (height() - kCircle) / 2, kCircle, kCircle);
  p.setPen(Qt::NoPen);
  p.setBrush(c.accent);
  p.drawEllipse(circle);
  paintIcon(p, circle, icon_, 24, c.onAccent);

  const double w = textWidthFor(width());
  const QFont titleFont = kitFont(this, TextStyles::headline);
  const QFont subtitleFont = kitFont(this, TextStyles::footnote);
  const double titleH = textHeight(title_, titleFont, w, {.maxLines = 2});
  const double subtitleH = textHeight(subtitle_, subtitleFont, w, {.maxLines = 2});
  double y = (height() - titleH - kLineGap - subtitleH) / 2;
  const double x = kPad + kCircle + kGap;
  drawText(p, QRectF(x, y, w, titleH), title_, titleFont, k.labelPrimary, {.maxLines = 2});
  y += titleH + kLineGap;
  drawText(p, QRectF(x, y, w, subtitleH), subtitle_, subtitleFont, k.labelSecondary, {.maxLines = 2});
  paintIcon(p, QRectF(width() - kPad - kChevron, (height() - kChevron) / 2, kChevron, kChevron),
            Icons::caretRight, kChevron, k.labelTertiary);
}

}  // namespace halvoren
