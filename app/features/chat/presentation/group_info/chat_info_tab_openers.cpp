#include "app/features/chat/presentation/group_info/chat_info_tab_openers.h"

#include "app/features/chat/domain/chat_media_proxy_provider.h"
#include "app/features/chat/presentation/content_tabs/chat_tab_images_providers.h"
#include "app/features/chat/presentation/media_viewer/chat_media_tab_feed.h"

namespace halvoren {

ChatContentTabDeps chatInfoTabOpeners(foundation::ProviderContainer* container, qint64 chatId) {
  ChatContentTabDeps deps;
  deps.onOpenMedia = [container, chatId](const ChatMediaItem& item, int ordinal) {
    openChatMediaTabItem(container, chatId, item, ordinal);
  };
  deps.onOpenFile = [container, chatId](const ChatMediaItem& item) {
    openChatFileTabItem(container, chatId, item);
  };
  // Tiles load their pictures only where the client supplies a source; their addresses are built when asked.
  deps.images = container->read(chatTabImagesProvider);
  if (deps.images) {
    deps.mediaUrl = [container](qint64 uploadId, const QString& variant) {
      return container->read(chatMediaProxyProvider).url(uploadId, variant).value_or(QString());
    };
  }
  return deps;
}

}  // namespace halvoren
