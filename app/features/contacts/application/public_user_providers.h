// The public profiles behind users' links:
// - publicUserRepositoryProvider: the repository over the shared API client (rebuilt with it);
// - resolvePublicUserProvider(username): one profile, fetched while some view watches it (auto-dispose);
//   invalidating a username fetches it again.
//
//   scope_.watch(resolvePublicUserProvider(username), [this](const auto& value) { render(value); });
//   container.invalidate(resolvePublicUserProvider(username));              // "Retry"
//
// UI thread only.
#pragma once

#include "app/features/contacts/data/public_user_repository.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<PublicUserRepository>> publicUserRepositoryProvider;
extern const foundation::FutureFamily<PublicUserProfile, QString> resolvePublicUserProvider;

}  // namespace halvoren
