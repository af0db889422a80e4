#include "app/features/chat/data/chat_workspace_cache.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

const foundation::NotifierProvider<ChatWorkspaceCache> chatWorkspaceCacheProvider =
    foundation::NotifierProvider<ChatWorkspaceCache>::keepAlive(QStringLiteral("chatWorkspaceCacheProvider"));

ChatWorkspaceLookup chatWorkspaceLookupOf(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  return [c](qint64 chatId) -> std::optional<qint64> {
    if (c->isDisposed()) return std::nullopt;
    return c->read(chatWorkspaceCacheProvider.notifier())->lookup(chatId);
  };
}

}  // namespace halvoren
