#include "app/features/chat/presentation/bubble_ink.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

namespace halvoren {

BubbleInk BubbleInk::of(const QWidget* view) {
  const auto theme = themeOf(view);
  // Without a palette the lookups below throw the error the theme gives for it.
  return {theme->colors ? *theme->colors : colors(view),
          theme->kitPalette ? *theme->kitPalette : kitColors(view),
          ChatPalette::ofBrightness(theme->isDark()), theme->textScale};
}

}  // namespace halvoren
