// Soft shadows drawn outside a widget's own rectangle (the kit's cards and buttons), through a drop-shadow
// effect on the widget.
//
//   setKitShadow(this, KitShadow{QColor(0, 0, 0, 31), {0, 8}, 40});   // black 12 %, 8 px down, blur 40
//   setKitShadow(this, std::nullopt);                                  // no shadow (disabled button)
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

}  // namespace halvoren
