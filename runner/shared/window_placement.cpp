#include "runner/shared/window_placement.h"

namespace halvoren::runner {

WindowRect scaleForDpi(const WindowRect& logical, unsigned dpi) {
  const double factor = static_cast<double>(dpi) / static_cast<double>(kLogicalDpi);
  const auto scale = [factor](std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<double>(value) * factor);
  };
  return WindowRect{scale(logical.x), scale(logical.y), scale(logical.width), scale(logical.height)};
}

}  // namespace halvoren::runner
