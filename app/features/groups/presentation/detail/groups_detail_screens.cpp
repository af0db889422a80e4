#include "app/features/groups/presentation/detail/groups_detail_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/detail/add_group_members_screen.h"
#include "app/features/groups/presentation/detail/group_detail_entry_screen.h"
#include "app/features/groups/presentation/detail/group_detail_screen.h"
#include "app/features/groups/presentation/detail/group_members_screen.h"

#include "halvoren_api/model/groups_models.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupPattern = u"/groups/:groupId"_s;
const QString kMembersPattern = u"/groups/:groupId/members"_s;
const QString kAddMembersPattern = u"/groups/:groupId/members/add"_s;

// A decimal id segment; anything else builds no screen.
std::optional<qint64> groupIdOf(const QString& segment) {
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  return id;
}

SmallGroupPtr groupOf(const std::any& extra) {
  if (const auto* group = std::any_cast<SmallGroupPtr>(&extra)) return *group;
  return nullptr;
}

std::shared_ptr<const api::GroupPublicCard> cardOf(const std::any& extra) {
  if (const auto* card = std::any_cast<std::shared_ptr<const api::GroupPublicCard>>(&extra)) return *card;
  return nullptr;
}

QWidget* buildEntry(foundation::ProviderContainer& container, const QString& idText, const std::any& extra) {
  const std::optional<qint64> id = groupIdOf(idText);
  if (!id) return nullptr;
  return new GroupDetailEntryScreen(container, *id, cardOf(extra));
}

QWidget* buildDetail(foundation::ProviderContainer& container, const QString& idText, const std::any& extra) {
  if (SmallGroupPtr group = groupOf(extra)) return new GroupDetailScreen(container, std::move(group));
  return buildEntry(container, idText, extra);
}

enum class MembersScreen { members, add };

// A members location needs its group; in the pane, one opened without it shows the group's page instead.
QWidget* buildMembers(foundation::ProviderContainer& container, MembersScreen which, const QString& idText,
                      const std::any& extra, bool fallBack) {
  SmallGroupPtr group = groupOf(extra);
  if (!group)
    return fallBack ? new GroupDetailEntryScreen(container, groupIdOf(idText).value_or(0), nullptr) : nullptr;
  if (which == MembersScreen::members) return new GroupMembersScreen(container, std::move(group));
  return new AddGroupMembersScreen(container, std::move(group));
}

}  // namespace

void registerGroupsDetailScreens(AppScreenRegistry& registry) {
  const auto idOf = [](const foundation::RouteState& s) {
    return s.pathParameter(u"groupId"_s).value_or(QString());
  };
  registry.add(
      AppScreenRegistry::variantKey(kGroupPattern, QString::fromLatin1(RouteScreenVariants::kGroupDetail)),
      [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
        return buildDetail(c, idOf(s), s.extra);
      });
  registry.add(
      AppScreenRegistry::variantKey(kGroupPattern, QString::fromLatin1(RouteScreenVariants::kGroupEntry)),
      [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
        return buildEntry(c, idOf(s), s.extra);
      });
  registry.add(kMembersPattern, [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildMembers(c, MembersScreen::members, idOf(s), s.extra, false);
  });
  registry.add(kAddMembersPattern, [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildMembers(c, MembersScreen::add, idOf(s), s.extra, false);
  });
}

void appendGroupsDetailPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kGroupPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildDetail(*container, m.params.value(u"groupId"_s), m.extra);
                             }});
  routes.push_back(PaneRoute{kMembersPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildMembers(*container, MembersScreen::members,
                                                   m.params.value(u"groupId"_s), m.extra, true);
                             }});
  routes.push_back(PaneRoute{kAddMembersPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildMembers(*container, MembersScreen::add,
                                                   m.params.value(u"groupId"_s), m.extra, true);
                             }});
}

}  // namespace halvoren
