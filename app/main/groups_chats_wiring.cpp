#include "app/main/groups_chats_wiring.h"

#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/main/team_chats_wiring.h"

namespace halvoren {

std::vector<foundation::Override> groupsChatsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(teamChatOpenerOverride(groupChatOpenerProvider));
  return overrides;
}

}  // namespace halvoren
