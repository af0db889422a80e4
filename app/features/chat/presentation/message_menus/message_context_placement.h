// Where the message context menu puts its composition (reaction bar, copy of the pressed item, action
// panel) inside its area: the copy lands where the item stood whenever everything fits, otherwise the whole
// column is pushed down from the top inset or lifted above the bottom inset.
//
//   MessageContextPlacement at = placeMessageContext({.area = window, .screen = window, .anchor = bubble,
//                                                     .rowCount = 5, .hasBothGroups = true,
//                                                     .hasReactionBar = true});
//   composition->move(at.left, at.top);
//
// All rectangles are global; the result is in the area's coordinates. Pure; any thread.
#pragma once

#include "app/core/ui/menus/action_menu_metrics.h"

#include <QtCore/QMarginsF>
#include <QtCore/QRectF>

namespace halvoren {

inline constexpr double kReactionBarHeight = 46;
inline constexpr double kContextGap = 8;
inline constexpr double kContextSideMargin = 16;
inline constexpr double kContextPreviewShare = 0.45;

struct MessageContextGeometry {
  QRectF area;         // the pane, or the whole screen
  QRectF screen;       // the whole screen
  QMarginsF safeArea;  // the screen's insets (top and bottom used)
  QRectF anchor;       // the pressed item; the zero rectangle when it has no laid-out size
  int rowCount = 0;    // ordinary and destructive rows together
  bool hasBothGroups = false;
  bool hasReactionBar = false;
};

struct MessageContextPlacement {
  double top = 0;            // of the composition, in the area
  double left = 0;           // of the composition's box, in the area
  double width = 0;          // of the composition's box
  double previewHeight = 0;  // the copy's height: the anchor's, at most 45 % of the area
  double barHeight = 0;      // 54 with the reaction bar (bar and gap), else 0
  double menuHeight = 0;
  bool operator==(const MessageContextPlacement&) const = default;
};

MessageContextPlacement placeMessageContext(const MessageContextGeometry& g);

}  // namespace halvoren
