// churchJoinRepositoryProvider: the church join's repository on the shared API client, rebuilt with it and
// dropped when nothing holds it; what ChurchJoinCoordinator reads and what tests replace.
//
//   auto repo = container.read(churchJoinRepositoryProvider);
//   api::MyWorkspaceMembershipDto membership = co_await repo->join(consents, u"riverside"_s);
//
// UI thread only.
#pragma once

#include "app/features/membership/data/church_join_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChurchJoinRepository>> churchJoinRepositoryProvider;

}  // namespace halvoren
