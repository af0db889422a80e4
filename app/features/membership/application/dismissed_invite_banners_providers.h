// dismissedInviteBannersStoreProvider: the store of the invite banners each user closed, over the key-value
// accessor (rebuilt with it) and kept for the life of the container; the banners' list reads it and sign-out
// clears it.
//
//   co_await container.read(dismissedInviteBannersStoreProvider)->clear();
//
// UI thread only.
#pragma once

#include "app/features/membership/data/dismissed_invite_banners_store.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<DismissedInviteBannersStore>>
    dismissedInviteBannersStoreProvider;

}  // namespace halvoren
