#include "app/features/chat/presentation/message_list_scroll_tracker.h"

#include <algorithm>

namespace halvoren {

bool MessageListScrollTracker::onScroll(double offset) {
  const bool wanted = offset > kShowButtonAbove;
  const bool atBottom = offset <= kAtBottomWithin;
  if (wanted == showScrollToBottom_ && !(atBottom && unseenCount_ != 0)) return false;
  showScrollToBottom_ = wanted;
  if (atBottom) unseenCount_ = 0;
  return true;
}

bool MessageListScrollTracker::onNewestMessageChanged(const std::optional<QString>& previousKey,
                                                      const std::optional<QString>& newKey,
                                                      int arrivedFromOthers) {
  if (!newKey || newKey == previousKey || !showScrollToBottom_ || arrivedFromOthers <= 0) return false;
  unseenCount_ += arrivedFromOthers;
  return true;
}

bool MessageListScrollTracker::onJumpToBottom() {
  if (unseenCount_ == 0) return false;
  unseenCount_ = 0;
  return true;
}

bool MessageListScrollTracker::onSeen(int newlySeen) {
  if (newlySeen <= 0 || unseenCount_ == 0) return false;
  unseenCount_ = std::max(0, unseenCount_ - newlySeen);
  return true;
}

bool MessageListScrollTracker::onUnreadRevealed(double offset, int unreadCount) {
  if (offset <= kAtBottomWithin) return false;
  if (showScrollToBottom_ && unseenCount_ == unreadCount) return false;
  showScrollToBottom_ = true;
  unseenCount_ = unreadCount;
  return true;
}

}  // namespace halvoren
