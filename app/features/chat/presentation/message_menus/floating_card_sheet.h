// openFloatingCardSheet: a bottom sheet whose content sits on a card with all four corners rounded, 8 px
// from the window's edges (at most 520 px wide, centred), as tall as the content up to a share of the
// window's height. The sheets of a message's people, its pin scope, the pinned messages and the emoji picker
// use it.
//
//   ModalRoute* route = openFloatingCardSheet(this, list, {.maxHeightShare = 0.6});
//   std::any chosen = co_await route->result();
//
// The card takes over `content`; a content that has height-for-width is asked for its height at the card's
// width. UI thread only; null without a window.
#pragma once

#include "app/core/ui/overlay/modal_route.h"

#include <optional>

namespace halvoren {

struct FloatingCardSheetOptions {
  double maxHeightShare = 0.9;
  // A fixed share of the window's height instead of the content's height.
  std::optional<double> heightShare;
  double cornerRadius = 24;
};

ModalRoute* openFloatingCardSheet(QWidget* context, QWidget* content, FloatingCardSheetOptions options = {});

}  // namespace halvoren
