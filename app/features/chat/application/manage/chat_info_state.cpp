#include "app/features/chat/application/manage/chat_info_state.h"

#include "app/features/chat/application/manage/channel_action_outcome.h"

namespace halvoren {

std::optional<ChatParticipantInfo> ChatInfoState::me() const {
  if (!conversation) return std::nullopt;
  return conversation->me(currentUserId);
}

QString toString(ChannelActionOutcome outcome) {
  switch (outcome) {
    case ChannelActionOutcome::success:
      return QStringLiteral("ChannelActionOutcome.success");
    case ChannelActionOutcome::lastOwner:
      return QStringLiteral("ChannelActionOutcome.lastOwner");
    case ChannelActionOutcome::leftChannel:
      return QStringLiteral("ChannelActionOutcome.leftChannel");
    case ChannelActionOutcome::failure:
      break;
  }
  return QStringLiteral("ChannelActionOutcome.failure");
}

}  // namespace halvoren
