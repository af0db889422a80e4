#include "app/core/realtime/active_subscriptions.h"

namespace halvoren {

// Every touch publishes, even when the list is unchanged: listeners treat it as "this chat is in use".
ActiveSubscriptions::ActiveSubscriptions(int capacity, std::function<void(const QString&)> evict)
    : StateNotifier(QStringList(), foundation::NotifyPolicy::Always),
      set_(capacity),
      evict_(std::move(evict)) {}

void ActiveSubscriptions::touch(const QString& channel) {
  const QStringList evicted = set_.touch(channel);
  if (evict_) {
    for (const QString& name : evicted) evict_(name);
  }
  setState(set_.channels());
}

}  // namespace halvoren
