// Compiled by the dropped-task checks (foundation/async/CMakeLists.txt): with DROP_CASE unset it uses every
// task correctly and must compile; with DROP_CASE=n it drops one task in the n-th way and must not.
#include "foundation/async/spawn.h"
#include "foundation/async/task.h"

namespace {

QCoro::Task<int> count() { co_return 1; }

struct Worker {
  QCoro::Task<> run() { co_return; }
};

[[maybe_unused]] QCoro::Task<> use() {
  Worker worker;
  co_await count();
  co_await worker.run();
  halvoren::foundation::spawn(count(), QStringLiteral("[probe]"));
#if DROP_CASE == 1
  count();
#elif DROP_CASE == 2
  worker.run();
#elif DROP_CASE == 3
  []() -> QCoro::Task<> { co_return; }();
#endif
}

}  // namespace
