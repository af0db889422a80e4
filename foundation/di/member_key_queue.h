// MemberKeyQueue: the container's queue of members waiting for the end of the turn (to be rebuilt, or checked
// for disposal): first in, first out, each key at most once, and a key taken out of the queue again loses its
// place. Adding, removing and taking cost the same however many members wait, which matters at start-up, when
// hundreds of family members are read once and queued for their disposal check in one turn.
//
//   MemberKeyQueue queue;
//   queue.push(a); queue.push(b); queue.push(a);   // a, b
//   queue.remove(a);                               // b
//   while (auto key = queue.takeFront()) ...       // b
//
// Owned by one ProviderContainer; UI thread only, like the container.
#pragma once

#include "foundation/di/provider_base.h"

#include <QtCore/QtGlobal>

#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>

namespace halvoren::foundation::detail {

class MemberKeyQueue {
 public:
  // Adds `key` at the end unless it waits already (it keeps its place then).
  void push(const MemberKey& key);
  // Takes `key` out; nothing happens when it is not waiting.
  void remove(const MemberKey& key);
  // The first waiting key, taken out of the queue; none when the queue is empty.
  std::optional<MemberKey> takeFront();
  void clear() {
    order_.clear();
    waiting_.clear();
  }
  bool contains(const MemberKey& key) const { return waiting_.contains(key); }
  bool empty() const { return waiting_.empty(); }

 private:
  // Each push gets a ticket; an entry of `order_` whose ticket is no longer the key's in `waiting_` was removed
  // (or removed and pushed again further back) and is skipped when it comes to the front.
  std::deque<std::pair<MemberKey, quint64>> order_;
  std::unordered_map<MemberKey, quint64, MemberKeyHash> waiting_;
  quint64 nextTicket_ = 0;
};

}  // namespace halvoren::foundation::detail
