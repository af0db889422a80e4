// StageColor: the colour a board stage is drawn in, from the free colour text the server keeps for it. The
// client writes one of the ten picker names; it reads those, a few more hue names (either spelling of grey,
// any case, surrounding blanks ignored) and hexadecimal codes "#RRGGBB" / "#AARRGGBB" (with or without "#").
// Anything else, and no colour at all, is drawn in the secondary label colour.
//
//   dot->setColor(StageColor::resolve(this, stage.color));            // follows the widget's theme
//   StageColor::parseHex(u"#803A7BD5"_s);                            // 0x3A7BD5 at alpha 0x80
//
// Pure apart from reading the widget's theme; UI thread for resolve(widget, …).
#pragma once

#include "app/core/theme/kit_palette.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <optional>

class QWidget;

namespace halvoren {

class StageColor {
 public:
  // The names the colour picker offers, in its order.
  static const QStringList& pickerNames();

  static QColor resolve(const QWidget* widget, const std::optional<QString>& name);
  static QColor resolve(const KitPalette& palette, const std::optional<QString>& name);
  // A colour from a six- or eight-digit hexadecimal code; none for any other text.
  static std::optional<QColor> parseHex(const QString& text);
};

}  // namespace halvoren
