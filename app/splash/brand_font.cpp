#include "app/splash/brand_font.h"

namespace halvoren {

QFont brandDisplayFont(const QWidget* widget, const TextStyle& style) { return kitFont(widget, style); }

QFont brandDisplayFont(const TextStyle& style, double scale) { return kitFont(style, scale); }

}  // namespace halvoren
