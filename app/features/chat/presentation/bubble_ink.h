// BubbleInk: what painting a bubble reads from the theme in force — the app and kit palettes, the bubble
// fills and the text scale — read once per painted row instead of once per colour and font.
//
//   const BubbleInk ink = BubbleInk::of(view);
//   drawText(p, box, name, ink.font(TextStyles::callout), ink.kit.seededHue(senderId));
//
// A value; read on the UI thread.
#pragma once

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/features/chat/presentation/chat_bubble_colors.h"

#include <QtGui/QFont>

class QWidget;

namespace halvoren {

struct BubbleInk {
  HalvorenColors palette;
  KitPalette kit;
  ChatPalette bubbles;
  double textScale = 1.0;

  // The theme of `view`; throws MissingPaletteError as colors() and kitColors() do when a palette is missing.
  static BubbleInk of(const QWidget* view);
  QFont font(const TextStyle& style) const { return kitFont(style, textScale); }
};

}  // namespace halvoren
