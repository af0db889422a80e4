#include "app/main/groups_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/offline/list_sync_status.h"
#include "app/features/groups/application/directory/groups_badge_count.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/attendance/groups_attendance_screens.h"
#include "app/features/groups/presentation/chats/groups_chats_screens.h"
#include "app/features/groups/presentation/detail/groups_detail_screens.h"
#include "app/features/groups/presentation/form/groups_form_screens.h"
#include "app/features/groups/presentation/join/groups_join_screens.h"
#include "app/features/groups/presentation/list/groups_list_screens.h"
#include "app/features/groups/presentation/meetings/groups_meetings_screens.h"
#include "app/features/groups/presentation/module/groups_pane_routes.h"
#include "app/features/groups/presentation/showcase/groups_showcase_screens.h"
#include "app/features/home/application/home_shell_sources.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

void registerGroupsScreens(AppScreenRegistry& registry) {
  registry.addExtraType<SmallGroup>(QString::fromLatin1(RouteExtraTypes::kSmallGroup));
  registry.addExtraType<api::GroupPublicCard>(QString::fromLatin1(kGroupPublicCardExtraType));
  registerGroupsListScreens(registry);
  registerGroupsDetailScreens(registry);
  registerGroupsChatsScreens(registry);
  registerGroupsFormScreens(registry);
  registerGroupsAttendanceScreens(registry);
  registerGroupsShowcaseScreens(registry);
  registerGroupsJoinScreens(registry);
  registerGroupsMeetingsScreens(registry);
}

std::vector<foundation::Override> groupsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(groupsPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendGroupsListPaneRoutes(contributed, container);
    appendGroupsDetailPaneRoutes(contributed, container);
    appendGroupsChatsPaneRoutes(contributed, container);
    appendGroupsFormPaneRoutes(contributed, container);
    appendGroupsAttendancePaneRoutes(contributed, container);
    appendGroupsMeetingsPaneRoutes(contributed, container);
    return orderGroupsPaneRoutes(contributed);
  }));
  // The count's first load ends with the groups list's first sync.
  overrides.push_back(homeGroupsBadgeCountProvider.overrideWith([](foundation::Ref& ref) {
    return HomeBadgeCount{ref.watch(groupsBadgeCountProvider),
                          ref.watch(listSyncStatusProvider(QStringLiteral("groups"))).synced};
  }));
  return overrides;
}

}  // namespace halvoren
