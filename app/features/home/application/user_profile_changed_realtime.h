// UserProfileChangedRealtime: keeps names and pictures of people current when the server reports a profile
// change ("user.profile.changed" on the signed-in user's channel): the user's own change makes the own
// profile be fetched again; any change patches the local contacts linked to that user and the participants
// stored in the cached chat list.
//
//   container.read(userProfileChangedRealtimeProvider);   // start-up, once: it then lives with the container
//
// The chat list cache belongs to the chat area: it patches its rows through cachedChatPeerPatchProvider (none
// until that area supplies it; the contacts are patched either way). Contact and chat patches swallow their
// errors: the listener never fails. Events are applied one after another in arrival order. Keep-alive; UI
// thread only.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "foundation/async/async_mutex.h"
#include "foundation/async/lifetime.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/subscription.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren {

// Rewrites the cached chat rows whose participants include the event's user (see the header comment).
using CachedChatPeerPatch = std::function<QCoro::Task<>(UserProfileChangedEvent event)>;

extern const foundation::Provider<CachedChatPeerPatch> cachedChatPeerPatchProvider;

class UserProfileChangedRealtime {
 public:
  explicit UserProfileChangedRealtime(foundation::Ref& ref);
  ~UserProfileChangedRealtime();
  UserProfileChangedRealtime(const UserProfileChangedRealtime&) = delete;
  UserProfileChangedRealtime& operator=(const UserProfileChangedRealtime&) = delete;

  // Applies one change as if it had arrived on the channel; completes when every step is done.
  QCoro::Task<> apply(UserProfileChangedEvent event);

 private:
  QCoro::Task<> applySteps(UserProfileChangedEvent event);

  foundation::ProviderContainer& container_;
  foundation::Subscription subscription_;
  std::shared_ptr<foundation::AsyncMutex> order_ = std::make_shared<foundation::AsyncMutex>();
  foundation::Lifetime lifetime_;
};

extern const foundation::Provider<std::shared_ptr<UserProfileChangedRealtime>>
    userProfileChangedRealtimeProvider;

}  // namespace halvoren
