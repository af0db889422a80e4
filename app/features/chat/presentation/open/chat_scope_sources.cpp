#include "app/features/chat/presentation/open/chat_scope_sources.h"

#include "app/core/lists/effective_chat_scope.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

ListScope watchChatsScope(foundation::Ref& ref) {
  const foundation::AsyncValue<ListScope> scope = ref.watch(effectiveChatScopeProvider);
  return scope.hasValue() ? *scope.valueOrNull() : ListScope::all;
}

ChatsScopeChoice storedChatsScopeChoice(foundation::Ref& ref) {
  foundation::ProviderContainer* c = &ref.container();
  return [c](ListScope scope) { return chooseChatScope(c, scope); };
}

bool watchChatsScoped(foundation::Ref& ref) {
  return ref.watch(chatsScopeFilterAvailableProvider) &&
         ref.watch(chatsScopeProvider) == ListScope::activeWorkspace;
}

const foundation::Provider<bool> chatsScopeFilterAvailableProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("chatsScopeFilterAvailableProvider"), [](foundation::Ref&) { return false; });

const foundation::Provider<ListScope> chatsScopeProvider =
    foundation::Provider<ListScope>::autoDispose(QStringLiteral("chatsScopeProvider"), &watchChatsScope);

const foundation::Provider<ChatsScopeChoice> chatsScopeChoiceProvider =
    foundation::Provider<ChatsScopeChoice>::autoDispose(QStringLiteral("chatsScopeChoiceProvider"),
                                                        &storedChatsScopeChoice);

}  // namespace halvoren
