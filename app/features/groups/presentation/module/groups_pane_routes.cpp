#include "app/features/groups/presentation/module/groups_pane_routes.h"

#include "app/core/teams/panes/team_pane_routes.h"
#include "app/features/groups/domain/small_group.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const TeamPaneRouteTable& groupsTable() {
  using Extra = TeamPaneExtra;
  static const TeamPaneRouteTable table{
      .name = u"groups"_s,
      .rows = {{u"/groups/create"_s, Extra::none},
               {u"/groups/directory/:groupId/contact"_s, Extra::card},
               {u"/groups/:groupId"_s, Extra::itemOrCard},
               {u"/groups/:groupId/members"_s, Extra::needsItem},
               {u"/groups/:groupId/meetings/:meetingId"_s, Extra::item},
               {u"/groups/:groupId/attendance"_s, Extra::item},
               {u"/groups/:groupId/attendance/me"_s, Extra::item},
               {u"/groups/:groupId/members/add"_s, Extra::needsItem},
               {u"/groups/:groupId/edit"_s, Extra::needsItem},
               {u"/groups/:groupId/leaders"_s, Extra::needsItem},
               {u"/groups/:groupId/chats/create"_s, Extra::needsItem},
               {u"/groups/:groupId/chats/bind"_s, Extra::needsItem}},
      .detailPattern = u"/groups/:groupId"_s,
      .idParam = u"groupId"_s,
      .otherIdParams = {u"meetingId"_s},
      .isItem = isNonNullExtra<SmallGroupPtr>,
      .isCard = isNonNullExtra<std::shared_ptr<const api::GroupPublicCard>>};
  return table;
}

}  // namespace

const QStringList& groupsPanePatterns() {
  static const QStringList patterns = teamPanePatterns(groupsTable());
  return patterns;
}

PaneRouteList orderGroupsPaneRoutes(const std::vector<PaneRoute>& contributed) {
  return orderTeamPaneRoutes(groupsTable(), contributed);
}

}  // namespace halvoren
