#include "app/features/ministries/presentation/module/ministries_pane_routes.h"

#include "app/features/ministries/domain/ministry.h"

#include "halvoren_api/model/ministries_models.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

using CardPtr = std::shared_ptr<const api::MinistryDirectoryCard>;

enum class ExtraRule {
  none,            // the extra is dropped
  card,            // a directory card, else nothing
  ministryOrCard,  // a Ministry or a directory card, else nothing
  needsMinistry,   // a Ministry, else the ministry's loader
};

struct Row {
  QString pattern;
  ExtraRule rule;
};

const QString kDetailPattern = u"/ministries/:ministryId"_s;

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {u"/ministries/create"_s, ExtraRule::none},
      {u"/ministries/directory/:ministryId/contact"_s, ExtraRule::card},
      {kDetailPattern, ExtraRule::ministryOrCard},
      {u"/ministries/:ministryId/members"_s, ExtraRule::needsMinistry},
      {u"/ministries/:ministryId/members/add"_s, ExtraRule::needsMinistry},
      {u"/ministries/:ministryId/edit"_s, ExtraRule::needsMinistry},
      {u"/ministries/:ministryId/leaders"_s, ExtraRule::needsMinistry},
      {u"/ministries/:ministryId/responsibles"_s, ExtraRule::needsMinistry},
      {u"/ministries/:ministryId/chats/create"_s, ExtraRule::needsMinistry},
      {u"/ministries/:ministryId/chats/bind"_s, ExtraRule::needsMinistry},
  };
  return table;
}

bool isMinistry(const std::any& extra) {
  const auto* ministry = std::any_cast<MinistryPtr>(&extra);
  return ministry && *ministry;
}

bool isCard(const std::any& extra) {
  const auto* card = std::any_cast<CardPtr>(&extra);
  return card && *card;
}

bool idIsNumber(const PaneRouteMatch& match) {
  const auto it = match.params.constFind(u"ministryId"_s);
  if (it == match.params.cend()) return true;
  bool ok = false;
  it.value().toLongLong(&ok);
  return ok;
}

PaneRouteMatch withExtra(const PaneRouteMatch& match, std::any extra) {
  PaneRouteMatch copy = match;
  copy.extra = std::move(extra);
  return copy;
}

// The ministry's loader for the id of `match`, as "/ministries/<id>" without an extra opens it.
PaneRouteMatch loaderMatch(const PaneRouteMatch& match) {
  PaneRouteMatch loader;
  const QString id = match.params.value(u"ministryId"_s);
  loader.params.insert(u"ministryId"_s, id);
  loader.uri = QUrl(u"/ministries/"_s + id);
  return loader;
}

}  // namespace

const QStringList& ministriesPanePatterns() {
  static const QStringList patterns = [] {
    QStringList all;
    for (const Row& row : rows()) all << row.pattern;
    return all;
  }();
  return patterns;
}

PaneRouteList orderMinistriesPaneRoutes(const std::vector<PaneRoute>& contributed) {
  const auto find = [&contributed](const QString& pattern) -> std::function<QWidget*(const PaneRouteMatch&)> {
    const auto own = std::find_if(contributed.begin(), contributed.end(),
                                  [&](const PaneRoute& route) { return route.pattern == pattern; });
    return own == contributed.end() ? nullptr : own->builder;
  };
  const auto detail = find(kDetailPattern);
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  for (const Row& row : rows()) {
    auto build = find(row.pattern);
    if (!build) continue;
    const ExtraRule rule = row.rule;
    routes->push_back(PaneRoute{
        row.pattern, [build, detail, rule](const PaneRouteMatch& match) -> QWidget* {
          if (!idIsNumber(match)) return nullptr;
          switch (rule) {
            case ExtraRule::none:
              return build(withExtra(match, {}));
            case ExtraRule::card:
              return build(isCard(match.extra) ? match : withExtra(match, {}));
            case ExtraRule::ministryOrCard:
              return build(isMinistry(match.extra) || isCard(match.extra) ? match : withExtra(match, {}));
            case ExtraRule::needsMinistry:
              if (isMinistry(match.extra)) return build(match);
              return detail ? detail(loaderMatch(match)) : nullptr;
          }
          return nullptr;
        }});
  }
  return routes;
}

}  // namespace halvoren
