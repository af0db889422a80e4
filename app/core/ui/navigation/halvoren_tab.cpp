#include "app/core/ui/navigation/halvoren_tab.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/navigation/halvoren_tab_bar.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kIcon = 30;
constexpr double kLabelGap = 1;
constexpr double kBadge = 18;
constexpr double kBadgeOut = 6;
}  // namespace

HalvorenTab::HalvorenTab(HalvorenTabBar* bar, int index)
    : ToggleTarget(ToggleKind::tab, bar), bar_(bar), index_(index) {
  const HalvorenTabItem& item = bar_->items()[index_];
  setAccessibleName(item.label);
  if (showsBadge()) {
    badge_ = new CountBadge(item.badgeCount, this);
  }
}

bool HalvorenTab::showsBadge() const {
  const HalvorenTabItem& item = bar_->items()[index_];
  return item.enabled && item.badgeCount > 0;
}

QColor HalvorenTab::tone() const {
  const HalvorenTabItem& item = bar_->items()[index_];
  if (!item.enabled) return kitColors(this).labelTertiary;
  if (isChecked()) return colors(this).accent;
  return kitColors(this).textStrong;
}

QRectF HalvorenTab::iconBox() const {
  const double labelH = QFontMetricsF(kitFont(this, TextStyles::tabLabel)).height();
  const double top = (height() - kIcon - kLabelGap - labelH) / 2;
  return QRectF((width() - kIcon) / 2, top, kIcon, kIcon);
}

void HalvorenTab::resizeEvent(QResizeEvent* event) {
  ToggleTarget::resizeEvent(event);
  if (badge_) {
    // Styled here rather than at construction: by now the tab sits under the theme it paints with.
    badge_->setStyle(kBadge, kitColors(this).red, TextStyles::caption2Semibold);
    const QSize hint = badge_->sizeHint();
    const QRectF icon = iconBox();
    badge_->setGeometry(static_cast<int>(icon.right() + kBadgeOut - hint.width()),
                        static_cast<int>(icon.top() - kBadgeOut), hint.width(), hint.height());
  }
}

void HalvorenTab::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenTabItem& item = bar_->items()[index_];
  const bool selected = isChecked();
  const QColor color = tone();
  const QRectF icon = iconBox();
  if (item.iconBuilder) {
    item.iconBuilder(p, icon, color, selected);
  } else {
    paintIcon(p, icon, selected ? item.selectedIcon : item.icon, kIcon, color,
              selected ? IconStyle::fill : IconStyle::regular);
  }
  const QFont font = kitFont(this, selected ? TextStyles::tabLabelSelected : TextStyles::tabLabel);
  const double labelH = QFontMetricsF(font).height();
  const QRectF labelBox(0, icon.bottom() + kLabelGap, width(), labelH);
  // Large text shrinks the label to fit the tab instead of cutting it early.
  const double natural = textWidth(item.label, font);
  const double scale = natural > width() && natural > 0 ? width() / natural : 1.0;
  p.save();
  p.translate(labelBox.center());
  p.scale(scale, scale);
  p.translate(-labelBox.center());
  const QRectF wide(labelBox.center().x() - std::max(natural, labelBox.width()) / 2, labelBox.top(),
                    std::max(natural, labelBox.width()), labelH);
  drawText(p, wide, item.label, font, color,
           {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
  p.restore();
}

}  // namespace halvoren
