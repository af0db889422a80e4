// MessageListScrollTracker: what the message list does as it scrolls — show the scroll-to-bottom button once
// the user is away from the newest messages, count the messages that arrive meanwhile, and say where older
// messages are wanted. Offsets are those of the reversed list: 0 is the bottom (the newest message).
//
//   if (tracker.onScroll(list.scrollOffset()))
//     fab->show(tracker.showScrollToBottom(), tracker.unseenCount());
//   if (MessageListScrollTracker::wantsOlder(offset, maxOffset)) controller->loadMore();   // on a user move
//
// Thresholds: older messages within 320 pixels of the top; the button above 240 pixels from the bottom; at
// most 40 from the bottom counts as at the bottom, which clears the count. Between 40 and 240 the button
// hides and the count stays; it falls by the messages the member has seen on the way down. Plain state; UI
// thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class MessageListScrollTracker {
 public:
  static constexpr double kLoadMoreBand = 320;
  static constexpr double kShowButtonAbove = 240;
  static constexpr double kAtBottomWithin = 40;

  // True when the button's visibility or the count changed.
  bool onScroll(double offset);
  // Whether older messages are wanted at this offset.
  static bool wantsOlder(double offset, double maxOffset) { return offset >= maxOffset - kLoadMoreBand; }
  // The newest message of the thread changed, `arrivedFromOthers` of the messages above the previous newest
  // being other members' (several come in together while a chat is busy); counts them while the button shows.
  // True when the count changed.
  bool onNewestMessageChanged(const std::optional<QString>& previousKey, const std::optional<QString>& newKey,
                              int arrivedFromOthers);
  // The button was pressed: the count clears at once.
  bool onJumpToBottom();
  // `newlySeen` of the counted messages came into view (the member has seen them): the count falls by them.
  // True when the count changed.
  bool onSeen(int newlySeen);
  // The list was placed on the unread divider: away from the bottom, the button shows the unread count.
  bool onUnreadRevealed(double offset, int unreadCount);

  bool showScrollToBottom() const { return showScrollToBottom_; }
  int unseenCount() const { return unseenCount_; }

 private:
  bool showScrollToBottom_ = false;
  int unseenCount_ = 0;
};

}  // namespace halvoren
