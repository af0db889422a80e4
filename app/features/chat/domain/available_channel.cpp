#include "app/features/chat/domain/available_channel.h"

#include "halvoren_api/model/channels_models.h"

namespace halvoren {

AvailableChannel AvailableChannel::fromItem(const api::AvailableChannelItem& item) {
  return AvailableChannel{
      .id = item.id,
      .name = item.name,
      .kind = item.chatType == QStringLiteral("GROUP") ? AvailableChatKind::chat : AvailableChatKind::channel,
      .selfJoin = item.selfJoin,
      .joined = item.joined,
      .description = item.description,
      .avatarUrl = item.avatarUrl,
      .subscriberCount = item.subscriberCount,
  };
}

}  // namespace halvoren
