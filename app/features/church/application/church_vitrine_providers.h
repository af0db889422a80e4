// The church showcase through the container:
// - churchVitrineRepositoryProvider: the repository on the shared HTTP client;
// - churchVitrineProvider(slug): the showcase of one church, loaded when first watched and disposed with its
//   last watcher; retry buttons invalidate it. A loaded church becomes the last one opened (the start-up
//   destination of a signed-out visitor); a church that no longer exists stops being it. Neither bookkeeping
//   ever fails the load;
// - resolveHandleProvider(handle): whether a public handle names a church (its showcase loads) or a person
//   (the church is not found); any other failure is an error, not a person;
// - currentWorkspaceSlugProvider (declared with the user's workspaces, re-exported here): the active
//   workspace's slug;
// - churchMembershipProvider(slug) (declared with the membership, re-exported here): whether the signed-in
//   user's workspace list holds that church.
//
//   scope_.watch(churchVitrineProvider(slug), [this](const foundation::AsyncValue<ChurchShowcase>& v) { … });
//   container.invalidate(churchVitrineProvider(slug));   // Retry
//   const bool* member = scope_.read(churchMembershipProvider(slug)).valueOrNull();   // an error: a guest
//
// UI thread only.
#pragma once

#include "app/features/church/data/church_vitrine_repository.h"
#include "app/features/church/domain/church_showcase.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include "app/features/membership/application/church_membership_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChurchVitrineRepository>> churchVitrineRepositoryProvider;

QCoro::Task<ChurchShowcase> loadChurchVitrine(foundation::Ref ref, QString slug);

extern const foundation::FutureFamily<ChurchShowcase, QString> churchVitrineProvider;

// What a public handle ("/h/<handle>") names.
enum class HandleResolution { church, user };

QCoro::Task<HandleResolution> resolveHandle(foundation::Ref ref, QString handle);
extern const foundation::FutureFamily<HandleResolution, QString> resolveHandleProvider;

}  // namespace halvoren
