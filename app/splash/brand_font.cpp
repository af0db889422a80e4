#include "app/splash/brand_font.h"

namespace halvoren {

QFont brandDisplayFont(const QWidget* widget, const TextStyle& style) { return kitFont(widget, style); }

}  // namespace halvoren
