// The chats scope as the chat screens read it: whether the scope filter is offered at all (the workspace area
// supplies it; off until then), the effective scope (all spaces while it is not known) and the way to choose
// another one.
//
//   const bool scoped = ref.watch(chatsScopeFilterAvailableProvider) &&
//                       ref.watch(chatsScopeProvider) == ListScope::activeWorkspace;
//   foundation::spawn(container.read(chatsScopeChoiceProvider)(ListScope::all), u"[Chats]"_s);
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/core/lists/list_scope.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <functional>

namespace halvoren {

extern const foundation::Provider<bool> chatsScopeFilterAvailableProvider;

ListScope watchChatsScope(foundation::Ref& ref);
extern const foundation::Provider<ListScope> chatsScopeProvider;

using ChatsScopeChoice = std::function<QCoro::Task<>(ListScope)>;
ChatsScopeChoice storedChatsScopeChoice(foundation::Ref& ref);
extern const foundation::Provider<ChatsScopeChoice> chatsScopeChoiceProvider;

// The filter is offered and set to the active workspace.
bool watchChatsScoped(foundation::Ref& ref);

}  // namespace halvoren
