#include "app/features/chat/group_info/chat_info_tab_openers.h"

#include "app/features/chat/media_viewer/chat_media_tab_feed.h"

namespace halvoren {

ChatContentTabDeps chatInfoTabOpeners(foundation::ProviderContainer* container, qint64 chatId) {
  ChatContentTabDeps deps;
  deps.onOpenMedia = [container, chatId](const ChatMediaItem& item, int ordinal) {
    openChatMediaTabItem(container, chatId, item, ordinal);
  };
  deps.onOpenFile = [container, chatId](const ChatMediaItem& item) {
    openChatFileTabItem(container, chatId, item);
  };
  return deps;
}

}  // namespace halvoren
