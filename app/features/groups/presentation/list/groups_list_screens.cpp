#include "app/features/groups/presentation/list/groups_list_screens.h"

namespace halvoren {

// Nothing to add: every location the list opens is another groups screen's (see the header).
void registerGroupsListScreens(AppScreenRegistry&) {}

void appendGroupsListPaneRoutes(std::vector<PaneRoute>&, foundation::ProviderContainer*) {}

}  // namespace halvoren
