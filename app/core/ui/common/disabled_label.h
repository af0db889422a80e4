// The label colour of a disabled kit control: dimmed, but kept readable on the control's fill over any of the
// page colours (background, surface, card) the control may be placed on (color_contrast.h).
//
//   const QColor label = isEnabled() ? c.onAccent : disabledLabel(this, c.onAccent, fill);
//   const QColor text = isEnabled() ? c.accent : disabledLabel(this, c.accent);   // no fill: on the page
//
// UI thread only (reads the theme in force for the widget).
#pragma once

#include <QtGui/QColor>

class QWidget;

namespace halvoren {

QColor disabledLabel(const QWidget* widget, const QColor& label, const QColor& fill = Qt::transparent);

}  // namespace halvoren
