// MinistryListTile: how one of the user's ministries is drawn as a row of the painted ministries tree: the
// 40 px rounded square with the initials on the ministry's colour; the name (with the cross-church mark); at
// the root the description and the leaders as faces with "Anna, Boris +1", below the root only the leaders'
// names; at the end the member count and the pin mark. The whole tile moves right by 20 px per tree level.
// At least 68 high; a hairline above the text column when the row is not the first (the 1 px stays either way).
//
//   const double h = MinistryListTile::measure(*ministry, depth, view);
//   MinistryListTile::paint(p, box, *ministry, {.depth = depth, .showDivider = i > 0}, pictures, view);
//
// Texts come from the view's language, colours and fonts from its theme, at paint time. UI thread only.
#pragma once

#include "app/core/ui/avatar/leader_facepile.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <optional>

class QPainter;
class QWidget;

namespace halvoren {

struct Ministry;
class RowPictures;

struct MinistryListTileOptions {
  int depth = 0;
  bool showDivider = false;
  // The pane selection tint's strength, 0..1 (PaneSelectionTint).
  double selection = 0;
};

// What a tile's text bands say (no layout): the second line, and the leaders line of a root.
struct MinistryTileText {
  // The description (root) or the leaders' names (child), each set apart as a received run.
  std::optional<QString> detail;
  bool detailIsDescription = false;
  QList<FacepileMember> faces;         // at most two, only at the root
  std::optional<QString> leadersLine;  // only at the root, with at least one leader
  bool operator==(const MinistryTileText&) const = default;
};

class MinistryListTile {
 public:
  static constexpr double kMinHeight = 68;
  static constexpr double kIndentStep = 20;
  static constexpr double kLeadingPad = 10;
  static constexpr double kTrailingPad = 16;
  static constexpr double kAvatarSize = 40;
  static constexpr double kAvatarRadius = 10;
  static constexpr double kAvatarGap = 8;
  static constexpr int kThumbSize = 48;

  // The ministry's leaders with a display name, in their order.
  static QList<FacepileMember> leadersOf(const Ministry& ministry);
  static MinistryTileText textOf(const Ministry& ministry, int depth);
  // What a reader announces for the row at `depth`: name, cross-church, the line under it (description or
  // leaders), the leaders' names beside their faces, "3 members", pinned.
  static QString spokenLabel(const Ministry& ministry, int depth, const QWidget* view);

  static double measure(const Ministry& ministry, int depth, const QWidget* view);
  static void paint(QPainter& p, const QRectF& box, const Ministry& ministry,
                    const MinistryListTileOptions& options, const RowPictures& pictures, const QWidget* view);
  // The avatar's box in a row of `box` at `depth`.
  static QRectF avatarBox(const QRectF& box, int depth);
};

}  // namespace halvoren
