#include "app/main/groups_chats_wiring.h"

#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

std::vector<foundation::Override> groupsChatsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(groupChatOpenerProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return GroupChatOpener([container](const QWidget* context, GroupChatOpenRequest request) {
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
