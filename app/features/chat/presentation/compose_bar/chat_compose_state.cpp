#include "app/features/chat/presentation/compose_bar/chat_compose_state.h"

namespace halvoren {

const foundation::ProviderFamily<ChatComposeState, ChatKey> chatComposeStateProvider =
    foundation::ProviderFamily<ChatComposeState, ChatKey>::autoDispose(
        QStringLiteral("chatComposeStateProvider"), [](foundation::Ref& ref, const ChatKey& key) {
          return ChatComposeState::of(ref.watch(chatControllerProvider(key)));
        });

}  // namespace halvoren
