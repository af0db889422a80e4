// The brand's display face (titles and mottos of the splash, the landing and the sign-in hero). The brand's
// own display typeface is not bundled, so the kit's face (Inter) stands in for it at the brand's sizes,
// weights and letter spacing; the text scale of the theme in force applies as for every kit text.
//
//   painter.setFont(brandDisplayFont(this, {40, QFont::Medium, -0.8}));
//
// UI thread only (fonts).
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtGui/QFont>

class QWidget;

namespace halvoren {

QFont brandDisplayFont(const QWidget* widget, const TextStyle& style);
// At a given text scale, for text laid out outside any widget.
QFont brandDisplayFont(const TextStyle& style, double scale = 1.0);

}  // namespace halvoren
