// TeamLeaderContactController: the part the controllers of a message to a directory team's leaders (a small
// group's, a ministry's) share: whether the send is running (loading), went through (data with the reply: the
// chat the message landed in) or failed (error); it starts as data without a reply. `Reply` is the feature's
// contact reply.
//
//   class GroupLeaderContactController : public TeamLeaderContactController<api::GroupContactLeaderResponse> {
//     QCoro::Task<Reply> submit(qint64 id, QString text) {
//       return track([repo, id, text] { return repo->contactLeader(id, text); });
//     }
//   };
//
// A failure becomes the state and is thrown on. A send running when the notifier is disposed still completes
// and changes no state. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"

#include <exception>
#include <functional>
#include <optional>

namespace halvoren {

template <typename R>
class TeamLeaderContactController
    : public foundation::StateNotifier<foundation::AsyncValue<std::optional<R>>> {
 public:
  using Reply = R;
  using ContactState = foundation::AsyncValue<std::optional<R>>;

 protected:
  TeamLeaderContactController() : foundation::StateNotifier<ContactState>(ContactState::data(std::nullopt)) {}

  // Runs one send: loading from before it starts, then its reply or its failure.
  QCoro::Task<R> track(std::function<QCoro::Task<R>()> send);
};

template <typename R>
QCoro::Task<R> TeamLeaderContactController<R>::track(std::function<QCoro::Task<R>()> send) {
  auto alive = this->lifetimeToken();
  this->setState(ContactState::loading());
  std::exception_ptr failure;
  std::optional<R> reply;
  try {
    reply = co_await send();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) this->setState(ContactState::error(failure));
    std::rethrow_exception(failure);
  }
  if (alive) this->setState(ContactState::data(reply));
  co_return std::move(*reply);
}

}  // namespace halvoren
