// The church showcase through the container: the repository on the shared HTTP client, and the showcase of
// one slug, which loads when first watched and is disposed with its last watcher. Retry buttons invalidate it.
//
//   scope_.watch(churchVitrineProvider(slug), [this](const foundation::AsyncValue<ChurchShowcase>& v) { … });
//   container.invalidate(churchVitrineProvider(slug));   // Retry
//
// A loaded church becomes the last one opened (the start-up destination of a signed-out visitor); a church
// that no longer exists stops being it. Neither bookkeeping ever fails the load. UI thread only.
#pragma once

#include "app/features/church/data/church_vitrine_repository.h"
#include "app/features/church/domain/church_showcase.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChurchVitrineRepository>> churchVitrineRepositoryProvider;

QCoro::Task<ChurchShowcase> loadChurchVitrine(foundation::Ref ref, QString slug);

extern const foundation::FutureFamily<ChurchShowcase, QString> churchVitrineProvider;

}  // namespace halvoren
