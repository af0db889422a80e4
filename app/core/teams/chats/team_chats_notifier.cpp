#include "app/core/teams/chats/team_chats_notifier.h"

namespace halvoren {

foundation::Duration teamChatsPollDelay(int poll) {
  return std::chrono::seconds(1LL << (std::clamp(poll, 1, kTeamChatsMaxPolls) - 1));
}

}  // namespace halvoren
