// ChatWorkspaceCache: in which workspace each opened chat lives, so that uploads for a chat can name its
// workspace. Filled by the open chat's metadata load; emptied by the sign-out (which invalidates it).
//
//   container.read(chatWorkspaceCacheProvider.notifier())->record(chatId, conversation.workspaceId);
//   std::optional<qint64> ws = container.read(chatWorkspaceCacheProvider.notifier())->lookup(chatId);
//   auto workspaceOf = chatWorkspaceLookupOf(container);     // reads the cache in force at each call
//
// Kept alive for the container's life. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>

#include <functional>
#include <optional>

namespace halvoren {

class ChatWorkspaceCache : public foundation::StateNotifier<QHash<qint64, qint64>> {
 public:
  ChatWorkspaceCache() : StateNotifier({}) {}

  // Nothing without a workspace id; listeners hear only of a changed entry.
  void record(qint64 chatId, std::optional<qint64> workspaceId) {
    if (!workspaceId) return;
    auto next = state();
    next.insert(chatId, *workspaceId);
    setState(std::move(next));
  }
  std::optional<qint64> lookup(qint64 chatId) const {
    const auto it = state().constFind(chatId);
    return it == state().cend() ? std::nullopt : std::optional<qint64>(*it);
  }
};

extern const foundation::NotifierProvider<ChatWorkspaceCache> chatWorkspaceCacheProvider;

// The workspace of a chat as the container's cache knows it at the moment of the call (the cache is made anew
// after a sign-out); none when the chat was not opened in this run or the container is gone.
using ChatWorkspaceLookup = std::function<std::optional<qint64>(qint64 chatId)>;
ChatWorkspaceLookup chatWorkspaceLookupOf(foundation::ProviderContainer& container);

}  // namespace halvoren
