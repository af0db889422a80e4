#include "app/features/groups/presentation/module/groups_pane_routes.h"

#include "app/features/groups/domain/small_group.h"

#include "halvoren_api/model/groups_models.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

using GroupCardPtr = std::shared_ptr<const api::GroupPublicCard>;

enum class ExtraRule {
  none,         // the extra is dropped
  card,         // a directory card, else nothing
  groupOrCard,  // a SmallGroup or a directory card, else nothing
  group,        // a SmallGroup, else nothing
  needsGroup,   // a SmallGroup, else the group's entry screen
};

struct Row {
  QString pattern;
  ExtraRule rule;
};

const QString kDetailPattern = u"/groups/:groupId"_s;

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {u"/groups/create"_s, ExtraRule::none},
      {u"/groups/directory/:groupId/contact"_s, ExtraRule::card},
      {kDetailPattern, ExtraRule::groupOrCard},
      {u"/groups/:groupId/members"_s, ExtraRule::needsGroup},
      {u"/groups/:groupId/meetings/:meetingId"_s, ExtraRule::group},
      {u"/groups/:groupId/attendance"_s, ExtraRule::group},
      {u"/groups/:groupId/attendance/me"_s, ExtraRule::group},
      {u"/groups/:groupId/members/add"_s, ExtraRule::needsGroup},
      {u"/groups/:groupId/edit"_s, ExtraRule::needsGroup},
      {u"/groups/:groupId/leaders"_s, ExtraRule::needsGroup},
      {u"/groups/:groupId/chats/create"_s, ExtraRule::needsGroup},
      {u"/groups/:groupId/chats/bind"_s, ExtraRule::needsGroup},
  };
  return table;
}

bool isGroup(const std::any& extra) {
  const auto* group = std::any_cast<SmallGroupPtr>(&extra);
  return group && *group;
}

bool isCard(const std::any& extra) {
  const auto* card = std::any_cast<GroupCardPtr>(&extra);
  return card && *card;
}

// Every id parameter of the match is a whole number.
bool idsAreNumbers(const PaneRouteMatch& match) {
  for (const QString& name : {u"groupId"_s, u"meetingId"_s}) {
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

// The group's entry screen for the id of `match`, as "/groups/<id>" without an extra opens it.
PaneRouteMatch entryMatch(const PaneRouteMatch& match) {
  PaneRouteMatch entry;
  const QString groupId = match.params.value(u"groupId"_s);
  entry.params.insert(u"groupId"_s, groupId);
  entry.uri = QUrl(u"/groups/"_s + groupId);
  return entry;
}

}  // namespace

const QStringList& groupsPanePatterns() {
  static const QStringList patterns = [] {
    QStringList all;
    for (const Row& row : rows()) all << row.pattern;
    return all;
  }();
  return patterns;
}

PaneRouteList orderGroupsPaneRoutes(const std::vector<PaneRoute>& contributed) {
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
          if (!idsAreNumbers(match)) return nullptr;
          switch (rule) {
            case ExtraRule::none:
              return build(withExtra(match, {}));
            case ExtraRule::card:
              return build(isCard(match.extra) ? match : withExtra(match, {}));
            case ExtraRule::groupOrCard:
              return build(isGroup(match.extra) || isCard(match.extra) ? match : withExtra(match, {}));
            case ExtraRule::group:
              return build(isGroup(match.extra) ? match : withExtra(match, {}));
            case ExtraRule::needsGroup:
              if (isGroup(match.extra)) return build(match);
              return detail ? detail(entryMatch(match)) : nullptr;
          }
          return nullptr;
        }});
  }
  return routes;
}

}  // namespace halvoren
