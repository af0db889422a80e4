// spawn: start work that nobody awaits.
//
// QCoro tasks start eagerly and keep running when dropped, but a dropped task swallows its exception.
// spawn() awaits the task in a detached coroutine and prints any exception with the area prefix
// ("[SyncCoordinator] …"), so background work never throws to its caller and never fails silently.
//
//   spawn(outbox->drain(), u"[MessageOutbox]"_s);
//   spawn([repo, id] { return repo->refresh(id); }, u"[Chat]"_s);   // the callable lives as long as its task
//
// UI thread only. A callable passed to spawn or invokeOwned is moved into the coroutine frame, so a
// capturing lambda is safe here (unlike a capturing lambda coroutine called in place).
#pragma once

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <concepts>
#include <functional>
#include <type_traits>

namespace halvoren::foundation {

namespace detail {
template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<QCoro::Task<T>> : std::true_type {};
}  // namespace detail

template <typename F>
concept TaskFactory = std::invocable<F&> && detail::IsTask<std::invoke_result_t<F&>>::value;

// Calls `f` and awaits its task inside a coroutine that owns `f`, so captures outlive the work.
template <TaskFactory F>
std::invoke_result_t<F&> invokeOwned(F f) {
  using Value = typename std::invoke_result_t<F&>::value_type;
  if constexpr (std::is_void_v<Value>) {
    co_await std::invoke(f);
  } else {
    co_return co_await std::invoke(f);
  }
}

namespace detail {
template <typename T>
QCoro::Task<> spawnTask(QCoro::Task<T> task, QString area) {
  std::exception_ptr failure;
  try {
    co_await std::move(task);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) debugPrint(area + QLatin1Char(' ') + describeException(failure));
}
}  // namespace detail

// The one place a task is dropped on purpose: spawnTask's frame owns the work and its failure.
template <typename T>
void spawn(QCoro::Task<T> task, const QString& area) {
  static_cast<void>(detail::spawnTask(std::move(task), area));
}

template <TaskFactory F>
void spawn(F f, const QString& area) {
  static_cast<void>(detail::spawnTask(invokeOwned(std::move(f)), area));
}

}  // namespace halvoren::foundation
