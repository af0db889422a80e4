#include "foundation/di/member_key_queue.h"

namespace halvoren::foundation::detail {

void MemberKeyQueue::push(const MemberKey& key) {
  const auto [it, added] = waiting_.try_emplace(key, nextTicket_);
  if (!added) return;
  order_.emplace_back(key, nextTicket_++);
}

void MemberKeyQueue::remove(const MemberKey& key) {
  waiting_.erase(key);
  if (waiting_.empty()) order_.clear();
}

std::optional<MemberKey> MemberKeyQueue::takeFront() {
  while (!order_.empty()) {
    auto [key, ticket] = std::move(order_.front());
    order_.pop_front();
    const auto it = waiting_.find(key);
    if (it == waiting_.end() || it->second != ticket) continue;
    waiting_.erase(it);
    return key;
  }
  return std::nullopt;
}

}  // namespace halvoren::foundation::detail
