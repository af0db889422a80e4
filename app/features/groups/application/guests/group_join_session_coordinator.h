// GroupJoinSessionCoordinator: makes the membership a join request may just have created usable at once: a
// session signed in without a workspace is resolved again (and its new state stored), the membership in the
// active workspace is read again, and the chat list is asked to refresh so that the chat with the leaders
// shows up.
//
//   foundation::SharedFuture<bool> ready(coordinator->ensureMembershipSession());
//   if (co_await ready) openChat(chatId); else goHome();
//
// ensureMembershipSession() answers whether the session is signed in with a workspace afterwards; it never
// fails (any failure on the way answers false). Holds the container it was made in; lives as long as it. UI
// thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class GroupJoinSessionCoordinator {
 public:
  explicit GroupJoinSessionCoordinator(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<bool> ensureMembershipSession() const;

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<GroupJoinSessionCoordinator>>
    groupJoinSessionCoordinatorProvider;

}  // namespace halvoren
