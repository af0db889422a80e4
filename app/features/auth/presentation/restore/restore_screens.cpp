#include "app/features/auth/presentation/restore/restore_screens.h"

#include "app/features/auth/presentation/restore/restore_account_screen.h"

using namespace Qt::StringLiterals;

namespace halvoren {

void registerRestoreScreens(AppScreenRegistry& registry) {
  registry.add(u"/auth/restore"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const auto* phone = s.extraAs<QString>();
                 return phone ? new RestoreAccountScreen(c, *phone) : nullptr;
               });
}

}  // namespace halvoren
