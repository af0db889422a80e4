// AsyncNotifier<T>: a controller whose state is loaded by a coroutine and exposed as AsyncValue<T>.
//
// The container calls build() when the member is built and shows loading until it settles (on a rebuild:
// loading carrying the previous data). Methods reload or change the data later with the helpers, which keep
// the previous data on screen while loading or after an error.
//
//   class MyWorkspacesController : public AsyncNotifier<QList<Workspace>> {
//    public:
//     explicit MyWorkspacesController(Ref& ref) : repo_(ref.watch(workspaceRepositoryProvider)) {}
//     QCoro::Task<QList<Workspace>> build() override { co_return co_await repo_->listMine(); }
//     QCoro::Task<> refresh() {
//       auto alive = lifetime().token();
//       setLoadingKeepingData();
//       try {
//         auto fresh = co_await repo_->listMine();
//         if (!alive) co_return;                       // disposed while waiting: touch nothing
//         setData(std::move(fresh));
//       } catch (...) {
//         if (alive) setError(std::current_exception());   // the previous data stays visible
//       }
//     }
//    private:
//     std::shared_ptr<WorkspaceRepository> repo_;
//   };
//
// Every build makes a new notifier (the old one is disposed), so the constructor may watch providers. ref()
// is the Ref of the build that made this notifier. UI thread only; T needs == (the state is compared on each
// set).
#pragma once

#include "foundation/async/error.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <optional>

namespace halvoren::foundation {

namespace detail {
template <typename N>
class AsyncNotifierElement;
}

template <typename T>
class AsyncNotifier : public StateNotifier<AsyncValue<T>> {
 public:
  using Value = T;

  explicit AsyncNotifier(NotifyPolicy policy = NotifyPolicy::WhenChanged)
      : StateNotifier<AsyncValue<T>>(AsyncValue<T>::loading(), policy) {}

  // Loads the first state; runs once per notifier, started by the container.
  virtual QCoro::Task<T> build() = 0;

  void setData(T value) { this->setState(AsyncValue<T>::data(std::move(value))); }
  // An error that keeps the data there was.
  void setError(std::exception_ptr error) {
    this->setState(AsyncValue<T>::error(std::move(error)).copyWithPrevious(this->state()));
  }
  void setLoadingKeepingData() { this->setState(this->state().toLoading()); }

  const Ref& ref() const {
    if (!ref_) throw StateError(QStringLiteral("AsyncNotifier::ref() used before the container built it"));
    return *ref_;
  }

 private:
  template <typename>
  friend class detail::AsyncNotifierElement;
  std::optional<Ref> ref_;
};

}  // namespace halvoren::foundation
