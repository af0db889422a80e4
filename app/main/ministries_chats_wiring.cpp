#include "app/main/ministries_chats_wiring.h"

#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"
#include "app/main/team_chats_wiring.h"

namespace halvoren {

std::vector<foundation::Override> ministriesChatsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(teamChatOpenerOverride(ministryChatOpenerProvider));
  return overrides;
}

}  // namespace halvoren
