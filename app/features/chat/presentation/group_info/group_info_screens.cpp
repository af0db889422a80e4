#include "app/features/chat/presentation/group_info/group_info_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/group_info/add_participants_screen.h"
#include "app/features/chat/presentation/group_info/group_info_screen.h"
#include "app/features/chat/presentation/group_info/participant_capabilities_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChatGroupInfoScreens(AppScreenRegistry& registry) {
  registry.add(u"/chat/:chatId/info"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = state.intPathParameter(u"chatId"_s);
                 return id ? new GroupInfoScreen(container, *id) : nullptr;
               });
  registry.add(u"/chat/:chatId/info/add"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = state.intPathParameter(u"chatId"_s);
                 return id ? new AddParticipantsScreen(container, *id) : nullptr;
               });
  registry.add(u"/chat/:chatId/participants/:userId/capabilities"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto chatId = state.intPathParameter(u"chatId"_s);
                 const auto userId = state.intPathParameter(u"userId"_s);
                 return chatId && userId ? new ParticipantCapabilitiesScreen(container, *chatId, *userId)
                                         : nullptr;
               });
}

}  // namespace halvoren
