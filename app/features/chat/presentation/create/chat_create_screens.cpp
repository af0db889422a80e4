#include "app/features/chat/presentation/create/chat_create_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/create/create_channel_screen.h"
#include "app/features/chat/presentation/create/create_group_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChatCreateScreens(AppScreenRegistry& registry) {
  registry.add(u"/channel/create"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new CreateChannelScreen(container);
               });
  registry.add(u"/group/create"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new CreateGroupScreen(container);
               });
}

}  // namespace halvoren
