#include "app/features/chat/presentation/screen/chat_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/open/chat_screen_builder.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/chat/presentation/screen/chat_screen.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChatScreens(AppScreenRegistry& registry) {
  registry.addExtraType(QString::fromLatin1(RouteExtraTypes::kChatArgs),
                        [](const std::any& extra) { return chatArgsOfExtra(extra).has_value(); });
  registry.add(u"/chat/:chatId"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 std::optional<ChatArgs> args = chatArgsOfExtra(state.extra);
                 if (!args) {
                   const auto id = state.intPathParameter(u"chatId"_s);
                   if (!id) return nullptr;
                   args = ChatArgs{.chatId = *id};
                 }
                 return new ChatScreen(container, std::move(*args));
               });
}

foundation::Override chatScreenBuilderOverride() {
  return chatScreenBuilderProvider.overrideWithValue(
      ChatScreenBuilder([](foundation::ProviderContainer& container, const ChatArgs& args,
                           std::function<void()> onBack, QWidget* parent) -> QWidget* {
        return new ChatScreen(container, args, std::move(onBack), parent);
      }));
}

}  // namespace halvoren
