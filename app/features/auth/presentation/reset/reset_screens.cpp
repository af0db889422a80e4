#include "app/features/auth/presentation/reset/reset_screens.h"

#include "app/features/auth/presentation/reset/password_reset_confirm_screen.h"
#include "app/features/auth/presentation/reset/password_reset_wait_screen.h"
#include "app/features/auth/presentation/reset/reset_args.h"

using namespace Qt::StringLiterals;

namespace halvoren {

void registerResetScreens(AppScreenRegistry& registry) {
  registry.addExtraType<ResetWaitArgs>(u"ResetWaitArgs"_s);
  registry.addExtraType<ResetConfirmArgs>(u"ResetConfirmArgs"_s);
  registry.add(u"/auth/password-reset/wait"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const auto* args = s.extraAs<std::shared_ptr<const ResetWaitArgs>>();
                 return args && *args ? new PasswordResetWaitScreen(c, **args) : nullptr;
               });
  registry.add(u"/auth/password-reset/confirm"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const auto* args = s.extraAs<std::shared_ptr<const ResetConfirmArgs>>();
                 return args && *args ? new PasswordResetConfirmScreen(c, **args) : nullptr;
               });
}

}  // namespace halvoren
