#include "app/core/ui/avatar/avatar_colors.h"

#include "app/core/theme/theme_lookup.h"

#include <cmath>

namespace halvoren {

QColor halvorenAccentColor(const QWidget* context, qint64 seed) { return kitColors(context).seededHue(seed); }

bool halvorenAvatarOpensViewer(const std::optional<QString>& avatarUrl, const std::optional<QImage>& photo) {
  return !photo && avatarUrl && !avatarUrl->trimmed().isEmpty();
}

std::optional<int> avatarDecodeEdge(double size, double devicePixelRatio) {
  if (!std::isfinite(size) || size <= 0) return std::nullopt;
  return static_cast<int>(std::ceil(size * devicePixelRatio));
}

TextStyle avatarInitialsStyle(double size) {
  if (size >= 72) return TextStyle{28, QFont::Bold, 0.38};
  if (size >= 52) return TextStyle{20, QFont::DemiBold, -0.45};
  return TextStyle{15, QFont::DemiBold, -0.23};
}

}  // namespace halvoren
