#include "app/features/membership/presentation/membership_join_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/membership/presentation/announcement_gate_screen.h"
#include "app/features/membership/presentation/registration_outcome_screen.h"
#include "app/features/membership/presentation/workspace_invite_accept_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerMembershipJoinScreens(AppScreenRegistry& registry) {
  registry.add(u"/invite/:token"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const QString token = state.pathParameter(u"token"_s).value_or(QString());
                 if (token.isEmpty()) return nullptr;
                 return new WorkspaceInviteAcceptScreen(container, token);
               });
  registry.add(u"/announcements"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new AnnouncementGateScreen(container);
               });
  registry.addExtraType<RegistrationOutcomeArgs>(
      QString::fromLatin1(RouteExtraTypes::kRegistrationOutcomeArgs));
  registry.add(u"/registration/outcome"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto* args = state.extraAs<std::shared_ptr<const RegistrationOutcomeArgs>>();
                 return args && *args ? new RegistrationOutcomeScreen(container, **args) : nullptr;
               });
}

}  // namespace halvoren
