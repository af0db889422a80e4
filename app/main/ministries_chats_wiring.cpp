#include "app/main/ministries_chats_wiring.h"

#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

std::vector<foundation::Override> ministriesChatsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(ministryChatOpenerProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return MinistryChatOpener([container](const QWidget* context, MinistryChatOpenRequest request) {
      ChatArgs args;
      args.chatId = request.chatId;
      args.title = request.title;
      args.avatarUrl = request.avatarUrl;
      args.avatarSeedId = request.avatarSeedId;
      return openChatThread(container, context, std::move(args),
                            request.replace ? ChatOpenMode::replace : ChatOpenMode::push);
    });
  }));
  return overrides;
}

}  // namespace halvoren
