// The two text colours the questions screens draw with, as the kit's labels take them.
//
//   new KitLabel(text, TextStyles::footnote, questionSecondaryInk, this);
//
// UI thread only.
#pragma once

#include "app/core/theme/theme_lookup.h"

#include <QtGui/QColor>

class QWidget;

namespace halvoren {

inline QColor questionPrimaryInk(const QWidget* w) { return colors(w).textPrimary; }
inline QColor questionSecondaryInk(const QWidget* w) { return colors(w).textSecondary; }

}  // namespace halvoren
