#include "app/core/platform/image_workers.h"

#include "foundation/async/worker_pool.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::WorkerPool>> imageWorkersProvider =
    foundation::Provider<std::shared_ptr<foundation::WorkerPool>>::keepAlive(
        QStringLiteral("imageWorkersProvider"),
        [](foundation::Ref&) { return std::make_shared<foundation::WorkerPool>(kImageWorkerThreads); });

}  // namespace halvoren
