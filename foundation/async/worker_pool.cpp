#include "foundation/async/worker_pool.h"

namespace halvoren::foundation {

WorkerPool::WorkerPool(int maxThreads) { pool_.setMaxThreadCount(maxThreads); }

WorkerPool::~WorkerPool() { pool_.waitForDone(); }

}  // namespace halvoren::foundation
