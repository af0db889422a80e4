// imageWorkersProvider: the two worker threads on which pictures are decoded, scaled and re-encoded, so that a
// large photo never stalls the UI thread. The image loader decodes on them, and so do the thumbnails of picked
// files and the preparation of photos for upload.
//
//   std::shared_ptr<foundation::WorkerPool> workers = ref.watch(imageWorkersProvider);
//   QImage small = co_await workers->run<QImage>(std::move(work));
//
// Keep-alive: one pool for the container's life (destroying it waits for the picture being worked on). UI
// thread only.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::foundation {
class WorkerPool;
}  // namespace halvoren::foundation

namespace halvoren {

inline constexpr int kImageWorkerThreads = 2;

extern const foundation::Provider<std::shared_ptr<foundation::WorkerPool>> imageWorkersProvider;

}  // namespace halvoren
