// MessageListScrollTracker: what the message list does as it scrolls — ask for older messages near the top,
// show the scroll-to-bottom button once the user is away from the newest messages, and count the messages
// that arrive meanwhile. Offsets are those of the reversed list: 0 is the bottom (the newest message).
//
//   const auto outcome = tracker.onScroll(list.scrollOffset(), list.maxScrollOffset());
//   if (outcome.loadMore) controller->loadMore();       // asked on every scroll inside the band
//   if (outcome.changed) fab->show(tracker.showScrollToBottom(), tracker.unseenCount());
//
// Thresholds: older messages within 320 pixels of the top; the button above 240 pixels from the bottom; at
// most 40 from the bottom counts as at the bottom, which clears the count. Between 40 and 240 the button
// hides and the count stays. Plain state; UI thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class MessageListScrollTracker {
 public:
  static constexpr double kLoadMoreBand = 320;
  static constexpr double kShowButtonAbove = 240;
  static constexpr double kAtBottomWithin = 40;

  struct Outcome {
    bool loadMore = false;
    bool changed = false;  // the button's visibility or the count changed
  };

  Outcome onScroll(double offset, double maxOffset);
  // The newest message of the thread changed; counts it while the button shows, unless it is the user's own.
  // True when the count changed.
  bool onNewestMessageChanged(const std::optional<QString>& previousKey, const std::optional<QString>& newKey,
                              bool newestIsMine);
  // The button was pressed: the count clears at once.
  bool onJumpToBottom();
  // The list was placed on the unread divider: away from the bottom, the button shows the unread count.
  bool onUnreadRevealed(double offset, int unreadCount);

  bool showScrollToBottom() const { return showScrollToBottom_; }
  int unseenCount() const { return unseenCount_; }

 private:
  bool showScrollToBottom_ = false;
  int unseenCount_ = 0;
};

}  // namespace halvoren
