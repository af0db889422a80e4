// ChatPager: the paging back of one open chat view: the next older page on demand (concurrent callers share
// one request; a refusal or a lost connection keeps the position, so the next call asks for the same page)
// and paging back until a message is loaded (at most 20 pages, stopping at the message's time) or until the
// first unread message of a chat opened with more unread than a page is (at most 100 pages).
//
//   co_await pager_.loadMore();                                 // the user scrolled to the oldest message
//   const bool found = co_await pager_.loadUntilMessage(id, sentAt);
//   const bool reached = co_await pager_.loadUntilFirstUnread(args.unreadCount);
//
// Part of ChatController (the host): what it loads goes into the host's state; after the host is gone a
// page in flight changes nothing. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_view_host.h"

#include "foundation/async/shared_future.h"
#include "foundation/async/task.h"
#include "foundation/time/date_time.h"

#include <functional>
#include <memory>

namespace halvoren {

class ChatNewestBound;
class ChatReadMarker;
class ChatRepository;

class ChatPager {
 public:
  ChatPager(ChatViewHost& host, std::shared_ptr<ChatRepository> repo, const ChatReadMarker& readMarker,
            ChatNewestBound& bound);

  // The next older page; completes at once when nothing is left (or before the start knows the user).
  QCoro::Task<> loadMore();
  // Whether the message is in the list at the end.
  QCoro::Task<bool> loadUntilMessage(qint64 messageId, foundation::DateTime sentAt);
  // Whether the first of the chat's `unreadCount` unread messages (firstUnreadIndex) is in the list at the end.
  QCoro::Task<bool> loadUntilFirstUnread(int unreadCount);
  // Whether a loadUntilMessage or a loadUntilFirstUnread runs.
  bool jumping() const { return jumps_ > 0; }

 private:
  // Where the list stands against what a page back looks for: not yet there, there, or past it (what it
  // looks for is not in the history).
  enum class Reach { further, reached, passed };
  QCoro::Task<> loadPage();
  QCoro::Task<bool> pageBackUntil(std::function<Reach()> reach, int maxPages);

  ChatViewHost& host_;
  std::shared_ptr<ChatRepository> repo_;
  const ChatReadMarker& readMarker_;
  ChatNewestBound& bound_;
  int jumps_ = 0;
  std::shared_ptr<foundation::SharedFuture<>> inFlight_;
};

}  // namespace halvoren
