// MinistryDirectoryListTile: how one card of the workspace's ministries directory is drawn as a row of the
// painted ministries list: the same frame as MinistryListTile (avatar, hairline, bands) without the trailing
// column and without indentation; the name, the description when it is not blank, and the leaders as faces
// with "Anna Li, Boris +1".
//
//   const double h = MinistryDirectoryListTile::measure(card, view);
//   MinistryDirectoryListTile::paint(p, box, card, {.showDivider = i > 0}, pictures, view);
//
// UI thread only.
#pragma once

#include "app/core/ui/avatar/leader_facepile.h"
#include "app/features/ministries/presentation/widgets/ministry_list_tile.h"

#include <QtCore/QList>
#include <QtCore/QRectF>

class QPainter;
class QWidget;

namespace halvoren {

namespace api {
struct MinistryDirectoryCard;
}

class RowPictures;

class MinistryDirectoryListTile {
 public:
  // The card's leaders with a first name, in their order, named "first last".
  static QList<FacepileMember> leadersOf(const api::MinistryDirectoryCard& card);
  // The description to show: none when it is absent or blank (a shown one is kept as stored).
  static std::optional<QString> descriptionOf(const api::MinistryDirectoryCard& card);

  static double measure(const api::MinistryDirectoryCard& card, const QWidget* view);
  static void paint(QPainter& p, const QRectF& box, const api::MinistryDirectoryCard& card,
                    const MinistryListTileOptions& options, const RowPictures& pictures, const QWidget* view);
};

}  // namespace halvoren
