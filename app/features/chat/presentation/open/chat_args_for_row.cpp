#include "app/features/chat/presentation/open/chat_args_for_row.h"

namespace halvoren {

ChatArgs chatArgsForRow(const ChatListItem& row) {
  ChatArgs args;
  args.chatId = row.id;
  args.unreadCount = static_cast<int>(row.unreadCount);
  if (row.savedSelf()) {
    args.isSaved = true;
  } else if (row.serviceChat()) {
    args.isService = true;
  } else if (row.platformBroadcast()) {
    args.isPlatformBroadcast = true;
  } else if (row.workspaceNotice()) {
    args.isWorkspaceNotice = true;
  } else if (row.isGroup() || row.type() != ChatType::PERSONAL) {
    args.title = row.title();
    args.avatarUrl = row.avatarUrl();
    args.avatarSeedId = row.avatarSeed();
    args.isChannel = row.type() == ChatType::CHANNEL;
  }
  return args;
}

}  // namespace halvoren
