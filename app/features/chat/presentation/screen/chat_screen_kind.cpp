#include "app/features/chat/presentation/screen/chat_screen_kind.h"

namespace halvoren {

ChatScreenKind chatScreenKind(const ChatArgs& args, const std::optional<ChatConversation>& conversation) {
  ChatScreenKind kind;
  kind.thread = args.threadRootId.has_value();
  if (conversation) {
    kind.saved = conversation->savedSelf;
    kind.service = conversation->serviceChat;
    kind.notices = conversation->workspaceNotice;
    kind.platformNews = conversation->platformBroadcast;
    kind.group = conversation->type == api::ChatType::GROUP;
    kind.channel = conversation->type == api::ChatType::CHANNEL;
    kind.headerKnown = true;
    return kind;
  }
  kind.saved = args.isSaved;
  kind.service = args.isService;
  kind.notices = args.isWorkspaceNotice;
  kind.platformNews = args.isPlatformBroadcast;
  kind.channel = args.isChannel;
  // A title makes a group, unless the opener said it is a channel.
  kind.group = args.title.has_value() && !args.isChannel;
  kind.headerKnown = args.isSaved || args.isService || args.isPlatformBroadcast || args.isWorkspaceNotice ||
                     args.isChannel || args.peer.has_value() || args.title.has_value();
  return kind;
}

}  // namespace halvoren
