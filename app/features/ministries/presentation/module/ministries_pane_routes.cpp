#include "app/features/ministries/presentation/module/ministries_pane_routes.h"

#include "app/core/teams/panes/team_pane_routes.h"
#include "app/features/ministries/domain/ministry.h"

#include "halvoren_api/model/ministries_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const TeamPaneRouteTable& ministriesTable() {
  // Every sub-screen needs its ministry; the loader stands in for it.
  static const TeamPaneRouteTable table = [] {
    TeamPaneRouteTable t;
    t.name = u"ministries"_s;
    t.detailPattern = u"/ministries/:ministryId"_s;
    t.idParam = u"ministryId"_s;
    t.isItem = isNonNullExtra<MinistryPtr>;
    t.isCard = isNonNullExtra<std::shared_ptr<const api::MinistryDirectoryCard>>;
    t.rows = {{u"/ministries/create"_s, TeamPaneExtra::none},
              {u"/ministries/directory/:ministryId/contact"_s, TeamPaneExtra::card},
              {t.detailPattern, TeamPaneExtra::itemOrCard}};
    for (const char16_t* tail :
         {u"members", u"members/add", u"edit", u"leaders", u"responsibles", u"chats/create", u"chats/bind"})
      t.rows.push_back({t.detailPattern + u'/' + QString::fromUtf16(tail), TeamPaneExtra::needsItem});
    return t;
  }();
  return table;
}

}  // namespace

const QStringList& ministriesPanePatterns() {
  static const QStringList patterns = teamPanePatterns(ministriesTable());
  return patterns;
}

PaneRouteList orderMinistriesPaneRoutes(const std::vector<PaneRoute>& contributed) {
  return orderTeamPaneRoutes(ministriesTable(), contributed);
}

}  // namespace halvoren
