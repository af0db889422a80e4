#include "app/features/chat/presentation/channel_info/channel_info_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/channel_info/available_channels_screen.h"
#include "app/features/chat/presentation/channel_info/channel_info_screen.h"
#include "app/features/chat/presentation/channel_info/channel_subscribers_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChatChannelInfoScreens(AppScreenRegistry& registry) {
  registry.add(u"/chat/:chatId/channel"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = state.intPathParameter(u"chatId"_s);
                 return id ? new ChannelInfoScreen(container, *id) : nullptr;
               });
  registry.add(u"/chat/:chatId/subscribers"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = state.intPathParameter(u"chatId"_s);
                 return id ? new ChannelSubscribersScreen(container, *id) : nullptr;
               });
  registry.add(u"/channels/available"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new AvailableChannelsScreen(container);
               });
}

}  // namespace halvoren
