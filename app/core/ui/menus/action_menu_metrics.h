// The measures of the kit's action menu panel (GlassActionMenu), which the message menu also places its
// composition by: 42 px rows, an 8 px band between the ordinary and the destructive rows, 10 px above and
// below, 238 px wide unless a label needs more. Pure; any thread.
#pragma once

namespace halvoren {

inline constexpr double kContextMenuRowHeight = 42;
inline constexpr double kContextMenuGroupGap = 8;
inline constexpr double kContextMenuPadding = 10;
inline constexpr double kContextMenuWidth = 238;

// Rows × 42, plus 8 between the groups, plus 10 above and below.
constexpr double contextMenuHeight(int rowCount, bool hasBothGroups) {
  return rowCount * kContextMenuRowHeight + (hasBothGroups ? kContextMenuGroupGap : 0) +
         2 * kContextMenuPadding;
}

}  // namespace halvoren
