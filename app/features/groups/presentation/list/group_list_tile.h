// GroupListTile: how one group is drawn as a row of the painted groups lists (own groups and directory
// cards): the 40 px rounded square with the initials on the group's colour (a dot on its corner while a
// meeting waits to be marked), the name with the cross-church mark and the "mine" pill, the address, the
// leaders as faces with "Anna, Boris +1", and at the end the schedule pill ("Wed · 19:00"), the member count
// and the pin mark. At least 68 high; a hairline above the text column when the row is not the first.
//
//   const double h = GroupListTile::measure(data, width, view);
//   GroupListTile::paint(p, box, data, {.showDivider = index > 0, .selection = tint.strength(key, view)},
//                        pictures, view);
//
// Texts come from the view's language, colours and fonts from its theme, at paint time. UI thread only.
#pragma once

#include "app/features/groups/presentation/list/group_tile_data.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

class QPainter;
class QWidget;

namespace halvoren {

class RowPictures;

struct GroupListTileOptions {
  bool showDivider = false;
  // The pane selection tint's strength, 0..1 (PaneSelectionTint).
  double selection = 0;
};

class GroupListTile {
 public:
  static constexpr double kMinHeight = 68;
  static constexpr double kAvatarSize = 40;
  static constexpr double kAvatarRadius = 10;
  static constexpr double kLeadingPad = 16;
  static constexpr double kAvatarGap = 8;
  static constexpr double kTrailingPad = 16;
  static constexpr double kVerticalPad = 10;
  static constexpr int kThumbSize = 48;

  static double measure(const GroupTileData& data, double width, const QWidget* view);
  static void paint(QPainter& p, const QRectF& box, const GroupTileData& data,
                    const GroupListTileOptions& options, const RowPictures& pictures, const QWidget* view);
  // What a reader hears for the row, in the order it shows it: the name, "Mine", the cross-church mark, the
  // address, the leaders, the schedule, "12 members", pinned, a meeting waiting to be marked.
  static QString spokenLabel(const GroupTileData& data, const QWidget* view);
  // The avatar's box in a row of `box` (its pending dot lies 2.5 px outside its top right corner).
  static QRectF avatarBox(const QRectF& box);
};

}  // namespace halvoren
