#include "app/features/groups/presentation/chats/groups_chats_screens.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/chats/bind_group_chat_screen.h"
#include "app/features/groups/presentation/chats/create_group_chat_screen.h"
#include "app/features/groups/presentation/chats/group_contact_leader_screen.h"
#include "halvoren_api/model/groups_models.h"

#include "foundation/router/route.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreatePattern = u"/groups/:groupId/chats/create"_s;
const QString kBindPattern = u"/groups/:groupId/chats/bind"_s;
const QString kContactPattern = u"/groups/directory/:groupId/contact"_s;

SmallGroupPtr smallGroupOf(const std::any& extra) {
  if (const auto* group = std::any_cast<SmallGroupPtr>(&extra)) return *group;
  return nullptr;
}

std::shared_ptr<const api::GroupPublicCard> cardOf(const std::any& extra) {
  if (const auto* card = std::any_cast<std::shared_ptr<const api::GroupPublicCard>>(&extra)) return *card;
  return nullptr;
}

std::optional<qint64> groupIdOf(const QHash<QString, QString>& params) {
  bool ok = false;
  const qint64 id = params.value(u"groupId"_s).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}

// The group's page loaded by id: what a pane shows for a sub-screen opened without its group.
QWidget* entryFallback(foundation::ProviderContainer* container, const PaneRouteMatch& match) {
  const std::optional<qint64> groupId = groupIdOf(match.params);
  if (!groupId) return nullptr;
  const std::shared_ptr<const AppScreenRegistry> registry = container->read(appScreenRegistryProvider);
  const AppScreenBuilder* entry =
      registry ? registry->builder(AppScreenRegistry::variantKey(
                     u"/groups/:groupId"_s, QString::fromLatin1(RouteScreenVariants::kGroupEntry)))
               : nullptr;
  if (!entry) return nullptr;
  foundation::RouteState state;
  state.location = AppRoutes::groupDetailPath(*groupId);
  state.path = state.location;
  state.pathParameters.insert(u"groupId"_s, QString::number(*groupId));
  return (*entry)(*container, state);
}

}  // namespace

void registerGroupsChatsScreens(AppScreenRegistry& registry) {
  registry.add(kCreatePattern,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 SmallGroupPtr group = smallGroupOf(state.extra);
                 return group ? new CreateGroupChatScreen(container, std::move(group)) : nullptr;
               });
  registry.add(kBindPattern,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 SmallGroupPtr group = smallGroupOf(state.extra);
                 return group ? new BindGroupChatScreen(container, std::move(group)) : nullptr;
               });
  registry.add(kContactPattern,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const std::optional<qint64> groupId = groupIdOf(state.pathParameters);
                 if (!groupId) return nullptr;
                 return new GroupContactLeaderScreen(container, *groupId, cardOf(state.extra));
               });
}

void appendGroupsChatsPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kContactPattern, [container](const PaneRouteMatch& match) -> QWidget* {
                               const std::optional<qint64> groupId = groupIdOf(match.params);
                               if (!groupId) return nullptr;
                               return new GroupContactLeaderScreen(*container, *groupId, cardOf(match.extra));
                             }});
  routes.push_back(PaneRoute{kCreatePattern, [container](const PaneRouteMatch& match) -> QWidget* {
                               if (SmallGroupPtr group = smallGroupOf(match.extra)) {
                                 return new CreateGroupChatScreen(*container, std::move(group));
                               }
                               return entryFallback(container, match);
                             }});
  routes.push_back(PaneRoute{kBindPattern, [container](const PaneRouteMatch& match) -> QWidget* {
                               if (SmallGroupPtr group = smallGroupOf(match.extra)) {
                                 return new BindGroupChatScreen(*container, std::move(group));
                               }
                               return entryFallback(container, match);
                             }});
}

}  // namespace halvoren
