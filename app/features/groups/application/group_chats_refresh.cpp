#include "app/features/groups/application/group_chats_refresh.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

const foundation::NotifierFamily<GroupChatsRefresh, qint64> groupChatsRefreshProvider =
    foundation::NotifierFamily<GroupChatsRefresh, qint64>::autoDispose(
        QStringLiteral("groupChatsRefreshProvider"));

void bumpGroupChats(foundation::ProviderContainer& container, qint64 groupId) {
  // Unwatched, the counter is made and dropped again: the next watcher loads afresh anyway.
  if (!container.exists(groupChatsRefreshProvider(groupId))) return;
  container.read(groupChatsRefreshProvider(groupId).notifier())->bump();
}

}  // namespace halvoren
