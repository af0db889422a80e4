// The repositories behind the user's profile and its changes:
// - userProfileRepositoryProvider: the own profile's calls on the shared API client (rebuilt with it);
// - linkedContactsRepositoryProvider: the local contacts that follow a user's profile changes, on the
//   contacts DAO (reading it fails while there is no database).
//
//   auto me = co_await ref.read(userProfileRepositoryProvider)->fetchOwnProfile();
//   co_await container.read(linkedContactsRepositoryProvider)->updateAvatar(userId, avatarUrl);
//
// Both are dropped when nothing holds them. UI thread only.
#pragma once

#include "app/features/home/data/linked_contacts_repository.h"
#include "app/features/home/data/user_profile_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<UserProfileRepository>> userProfileRepositoryProvider;
extern const foundation::Provider<std::shared_ptr<LinkedContactsRepository>> linkedContactsRepositoryProvider;

}  // namespace halvoren
