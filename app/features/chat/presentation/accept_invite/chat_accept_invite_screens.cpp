#include "app/features/chat/presentation/accept_invite/chat_accept_invite_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/accept_invite/accept_invite_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChatAcceptInviteScreens(AppScreenRegistry& registry) {
  registry.add(u"/i/:token"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const QString token = state.pathParameter(u"token"_s).value_or(QString());
                 if (token.isEmpty()) return nullptr;
                 return new AcceptInviteScreen(container, token);
               });
}

}  // namespace halvoren
