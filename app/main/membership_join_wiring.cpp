#include "app/main/membership_join_wiring.h"

#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/global_redirect_inputs.h"
#include "app/core/session/session_reset_registry.h"
#include "app/features/membership/application/announcements_controller.h"
#include "app/features/membership/application/dismissed_invite_banners.h"
#include "app/features/membership/application/workspace_invite_providers.h"
#include "app/main/registration_church_join.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

std::vector<foundation::Override> membershipJoinOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(pendingAnnouncementsGateProvider.overrideWith(announcementsPending));
  overrides.push_back(authReturnHeldProvider.overrideWith(authReturnWaitsForAnnouncements));
  for (auto& o : registrationChurchJoinOverrides()) overrides.push_back(std::move(o));
  return overrides;
}

void registerMembershipJoinResetSteps(SessionResetRegistry& registry) {
  registry.addSync(SessionResetStep::workspaceInviteState, QStringLiteral("workspace invites"),
                   [](foundation::ProviderContainer& c) {
                     c.invalidate(workspaceInvitePreviewProvider);
                     c.invalidate(dismissedInviteBannersProvider);
                   });
}

LocalDataResetStores::Clear dismissedInviteBannersClear(foundation::Ref& ref) {
  std::shared_ptr<DismissedInviteBannersStore> store = ref.watch(dismissedInviteBannersStoreProvider);
  return [store] { return store->clear(); };
}

}  // namespace halvoren
