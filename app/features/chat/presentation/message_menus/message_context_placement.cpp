#include "app/features/chat/presentation/message_menus/message_context_placement.h"

#include <algorithm>

namespace halvoren {

MessageContextPlacement placeMessageContext(const MessageContextGeometry& g) {
  MessageContextPlacement out;
  const double h = g.area.height();
  const double topInset = std::max(0.0, g.screen.top() + g.safeArea.top() - g.area.top());
  const double bottomInset =
      std::max(0.0, g.area.bottom() - (g.screen.top() + g.screen.height() - g.safeArea.bottom()));
  out.previewHeight = std::min(g.anchor.height(), kContextPreviewShare * h);
  out.menuHeight = contextMenuHeight(g.rowCount, g.hasBothGroups);
  out.barHeight = g.hasReactionBar ? kReactionBarHeight + kContextGap : 0;
  const double lowest = topInset + kContextGap;
  const double highest =
      std::max(lowest, h - bottomInset - (out.previewHeight + out.barHeight + kContextGap + out.menuHeight) -
                           kContextGap);
  out.top = std::clamp(g.anchor.top() - g.area.top() - out.barHeight, lowest, highest);
  out.left = kContextSideMargin;
  out.width = std::max(0.0, g.area.width() - 2 * kContextSideMargin);
  return out;
}

}  // namespace halvoren
