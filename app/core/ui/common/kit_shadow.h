// Soft shadows drawn outside a widget's own rectangle (the kit's cards and buttons), through a graphics
// effect on the widget.
//
//   setKitShadow(this, KitShadow{QColor(0, 0, 0, 31), {0, 8}, 40});   // black 12 %, 8 px down, blur 40
//   setKitShadow(this, std::nullopt);                                  // no shadow (disabled button)
//   setKitRoundedShadow(this, KitShadow{QColor(0, 0, 0, 10), {0, 2}, 4}, 12);   // a card of radius 12
//   setKitRoundedShadow(this, shadow, std::nullopt);                              // a pill
//
// setKitShadow blurs what the widget drew on every paint, so it follows any shape. A widget that fills a
// rounded rectangle (or a pill) over its whole rectangle (a card, a glass control) takes setKitRoundedShadow
// instead: the blurred shape comes from a cache, so a page of cards scrolls, and a list repaints under a
// floating control, without a blur per frame.
//
// UI thread only. A widget has at most one such effect; it cannot also have another graphics effect.
#pragma once

#include <QtCore/QPointF>
#include <QtGui/QColor>

#include <optional>

class QWidget;

namespace halvoren {

struct KitShadow {
  QColor color;
  QPointF offset;
  double blur = 0;

  bool operator==(const KitShadow&) const = default;
};

void setKitShadow(QWidget* widget, std::optional<KitShadow> shadow);
// `radius` absent: a pill (half the shorter side, as the widget's size is at each paint).
void setKitRoundedShadow(QWidget* widget, std::optional<KitShadow> shadow, std::optional<double> radius);

}  // namespace halvoren
