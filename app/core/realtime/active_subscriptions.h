// ActiveSubscriptions: the chat channels kept subscribed, at most chatChannelCapProvider (120) of them.
//
// Every chat listener touches its channel before reading its subscription; the least recently used channel
// beyond the cap has its channelSubscriptionProvider invalidated, which unsubscribes it.
//
//   container.read(activeSubscriptionsProvider.notifier())->touch(u"chat:42"_s);
//   auto sub = container.read(channelSubscriptionProvider(u"chat:42"_s));
//
// State: the kept chat channels, least recently used first (republished on every touch). UI thread only.
#pragma once

#include "app/core/realtime/lru_channel_set.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QStringList>

#include <functional>

namespace halvoren {

class ActiveSubscriptions : public foundation::StateNotifier<QStringList> {
 public:
  // `evict` ends the subscription of a channel pushed out of the set.
  ActiveSubscriptions(int capacity, std::function<void(const QString&)> evict);

  void touch(const QString& channel);

 private:
  LruChannelSet set_;
  std::function<void(const QString&)> evict_;
};

}  // namespace halvoren
