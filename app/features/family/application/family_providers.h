// The family's repository for its controller and for the forms that list a user's children:
// familyRepositoryProvider gives one FamilyRepository over the shared HTTP client (a new client gives a new
// repository).
//
//   std::shared_ptr<FamilyRepository> repository = ref.watch(familyRepositoryProvider);
//   MyFamily family = co_await repository->getMyFamily();
//
// Auto-dispose: the repository goes with its last watcher. UI thread only.
#pragma once

#include "app/features/family/data/family_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<FamilyRepository>> familyRepositoryProvider;

}  // namespace halvoren
