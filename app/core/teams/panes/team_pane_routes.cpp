#include "app/core/teams/panes/team_pane_routes.h"

#include <algorithm>

namespace halvoren {

namespace {

using Builder = std::function<QWidget*(const PaneRouteMatch&)>;

bool idsAreNumbers(const PaneRouteMatch& match, const QStringList& names) {
  for (const QString& name : names) {
    const auto it = match.params.constFind(name);
    if (it == match.params.cend()) continue;
    bool ok = false;
    it.value().toLongLong(&ok);
    if (!ok) return false;
  }
  return true;
}

PaneRouteMatch withExtra(const PaneRouteMatch& match, std::any extra) {
  PaneRouteMatch copy = match;
  copy.extra = std::move(extra);
  return copy;
}

// The detail pattern filled with the id of `match`, without an extra: the item's entry screen.
PaneRouteMatch entryMatch(const TeamPaneRouteTable& table, const PaneRouteMatch& match) {
  PaneRouteMatch entry;
  const QString id = match.params.value(table.idParam);
  entry.params.insert(table.idParam, id);
  QString path = table.detailPattern;
  path.replace(u':' + table.idParam, id);
  entry.uri = QUrl(path);
  return entry;
}

}  // namespace

QStringList teamPanePatterns(const TeamPaneRouteTable& table) {
  QStringList all;
  for (const TeamPaneRouteRow& row : table.rows) all << row.pattern;
  return all;
}

PaneRouteList orderTeamPaneRoutes(const TeamPaneRouteTable& table,
                                  const std::vector<PaneRoute>& contributed) {
  requirePaneRoutesListed(table.name, teamPanePatterns(table), contributed);
  const auto find = [&contributed](const QString& pattern) -> Builder {
    const auto own = std::find_if(contributed.begin(), contributed.end(),
                                  [&](const PaneRoute& route) { return route.pattern == pattern; });
    return own == contributed.end() ? nullptr : own->builder;
  };
  auto shared = std::make_shared<const TeamPaneRouteTable>(table);
  const Builder detail = find(table.detailPattern);
  const QStringList idNames = QStringList{table.idParam} + table.otherIdParams;
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  for (const TeamPaneRouteRow& row : table.rows) {
    Builder build = find(row.pattern);
    if (!build) continue;
    const TeamPaneExtra rule = row.extra;
    routes->push_back(PaneRoute{
        row.pattern, [build, detail, rule, shared, idNames](const PaneRouteMatch& match) -> QWidget* {
          if (!idsAreNumbers(match, idNames)) return nullptr;
          const bool item = shared->isItem && shared->isItem(match.extra);
          const bool card = shared->isCard && shared->isCard(match.extra);
          switch (rule) {
            case TeamPaneExtra::none:
              return build(withExtra(match, {}));
            case TeamPaneExtra::card:
              return build(card ? match : withExtra(match, {}));
            case TeamPaneExtra::item:
              return build(item ? match : withExtra(match, {}));
            case TeamPaneExtra::itemOrCard:
              return build(item || card ? match : withExtra(match, {}));
            case TeamPaneExtra::needsItem:
              if (item) return build(match);
              return detail ? detail(entryMatch(*shared, match)) : nullptr;
          }
          return nullptr;
        }});
  }
  return routes;
}

}  // namespace halvoren
