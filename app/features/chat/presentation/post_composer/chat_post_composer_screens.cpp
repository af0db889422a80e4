#include "app/features/chat/presentation/post_composer/chat_post_composer_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/post_composer/channel_post_composer_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<QString> channelPostTitleOfExtra(const std::any& extra) {
  if (const auto* text = std::any_cast<QString>(&extra)) return *text;
  return std::nullopt;
}

void registerChatPostComposerScreens(AppScreenRegistry& registry) {
  registry.add(u"/chat/:chatId/compose-post"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = state.intPathParameter(u"chatId"_s);
                 if (!id) return nullptr;
                 return new ChannelPostComposerScreen(container, *id, channelPostTitleOfExtra(state.extra));
               });
}

}  // namespace halvoren
