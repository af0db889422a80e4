// announcementsRepositoryProvider: the announcements' repository on the shared API client, rebuilt with it
// and dropped when nothing holds it; what AnnouncementsController reads and what tests replace.
//
//   auto repo = ref.watch(announcementsRepositoryProvider);
//   co_await repo->acknowledge(announcementId);
//
// UI thread only.
#pragma once

#include "app/features/membership/data/announcements_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<AnnouncementsRepository>> announcementsRepositoryProvider;

}  // namespace halvoren
