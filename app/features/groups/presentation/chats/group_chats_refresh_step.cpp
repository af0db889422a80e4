#include "app/features/groups/presentation/chats/group_chats_refresh_step.h"

#include "app/features/groups/application/group_chats_refresh.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/groups_list_controller.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

void refreshGroupChatsData(foundation::ProviderContainer& container, qint64 groupId) {
  bumpGroupChats(container, groupId);
  container.invalidate(groupRosterProvider(groupId));
  container.invalidate(groupsListControllerProvider);
}

}  // namespace halvoren
