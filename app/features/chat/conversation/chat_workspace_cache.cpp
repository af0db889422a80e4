#include "app/features/chat/conversation/chat_workspace_cache.h"

namespace halvoren {

const foundation::NotifierProvider<ChatWorkspaceCache> chatWorkspaceCacheProvider =
    foundation::NotifierProvider<ChatWorkspaceCache>::keepAlive(QStringLiteral("chatWorkspaceCacheProvider"));

}  // namespace halvoren
