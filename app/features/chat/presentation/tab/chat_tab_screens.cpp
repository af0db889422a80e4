#include "app/features/chat/presentation/tab/chat_tab_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/archive/chat_archive_screen.h"
#include "app/features/chat/presentation/open/draft_chat_screen.h"
#include "app/features/chat/presentation/open/open_personal_chat.h"
#include "app/features/chat/presentation/open/service_chat_redirect_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChatTabScreens(AppScreenRegistry& registry) {
  registry.addExtraType<Contact>(QString::fromLatin1(RouteExtraTypes::kContact));
  registry.add(u"/chats/archive"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new ChatArchiveScreen(container);
               });
  registry.add(u"/chat/draft"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const std::optional<Contact> contact = contactOfExtra(state.extra);
                 return contact ? new DraftChatScreen(container, *contact) : nullptr;
               });
  registry.add(u"/service-chat"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new ServiceChatRedirectScreen(container);
               });
}

}  // namespace halvoren
