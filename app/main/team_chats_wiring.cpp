#include "app/main/team_chats_wiring.h"

#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

foundation::Override teamChatOpenerOverride(const foundation::Provider<TeamChatOpener>& provider) {
  return provider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return TeamChatOpener([container](const QWidget* context, TeamChatOpenRequest request) {
      ChatArgs args;
      args.chatId = request.chatId;
      args.title = request.title;
      args.avatarUrl = request.avatarUrl;
      args.avatarSeedId = request.avatarSeedId;
      return openChatThread(container, context, std::move(args),
                            request.replace ? ChatOpenMode::replace : ChatOpenMode::push);
    });
  });
}

}  // namespace halvoren
