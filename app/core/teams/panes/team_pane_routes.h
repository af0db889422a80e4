// TeamPaneRouteTable: the route table of a team module's detail pane (groups, ministries): which of the
// module's locations open inside the pane, in a fixed order, and what extra each contributed screen receives.
// A feature names its rows and how to recognise its item and its directory card among extras; the table does
// the rest:
//   - none        the extra is dropped ("/groups/create" is never read as the item "create");
//   - card        a directory card, else nothing;
//   - item        the item itself, else nothing;
//   - itemOrCard  the item or a directory card, else nothing;
//   - needsItem   the item, else the item's entry screen (the detail pattern without an extra).
// A location whose id parameters are not whole numbers builds nothing, so that it goes to the app's router. A
// pattern that nobody contributes is left out; one contributed outside the rows throws (requirePaneRoutesListed).
//
//   const TeamPaneRouteTable table{.name = u"groups"_s, .rows = {{u"/groups/create"_s, TeamPaneExtra::none}, …},
//                                  .detailPattern = u"/groups/:groupId"_s, .idParam = u"groupId"_s,
//                                  .isItem = isNonNullExtra<SmallGroupPtr>, .isCard = isNonNullExtra<CardPtr>};
//   PaneRouteList routes = orderTeamPaneRoutes(table, contributed);
//
// Values; built once at start-up, the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include <QtCore/QStringList>

#include <any>
#include <functional>
#include <vector>

namespace halvoren {

enum class TeamPaneExtra { none, card, item, itemOrCard, needsItem };

struct TeamPaneRouteRow {
  QString pattern;
  TeamPaneExtra extra;
};

struct TeamPaneRouteTable {
  // The module's name in a fault of the table ("groups").
  QString name;
  std::vector<TeamPaneRouteRow> rows;
  // The item's own page, "/groups/:groupId"; what a needsItem row shows without its item.
  QString detailPattern;
  // The parameter of the item's id in every pattern.
  QString idParam;
  // Further parameters that must be whole numbers ("meetingId").
  QStringList otherIdParams;
  std::function<bool(const std::any&)> isItem;
  std::function<bool(const std::any&)> isCard;
};

// Whether `extra` holds a non-null pointer of type Ptr.
template <typename Ptr>
bool isNonNullExtra(const std::any& extra) {
  const auto* held = std::any_cast<Ptr>(&extra);
  return held && *held;
}

// The patterns of the table, in its order.
QStringList teamPanePatterns(const TeamPaneRouteTable& table);

PaneRouteList orderTeamPaneRoutes(const TeamPaneRouteTable& table, const std::vector<PaneRoute>& contributed);

}  // namespace halvoren
