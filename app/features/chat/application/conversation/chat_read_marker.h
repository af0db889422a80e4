// ChatReadMarker: the reading of one open chat view. It sends the user's read mark up to the newest message
// row the list has had on screen (never back, retried at 2, 5 and 15 s), withdraws the chat's desktop
// notifications up to it and tells the chat list; and it keeps how far the peer has read, ticking the user's
// own messages read. Only what the member can see counts as read: messages that arrive while the list stands
// on older history, or below the rows of a chat opened at its first unread, wait until the list shows them;
// while the chat is not on screen in the window in front (the window inactive, another section or page in
// front of a chat that stays mounted) an advance waits, and is made once when the chat is in front again.
// Under a stream of messages the first mark goes out at once and then at most one a second, the newest
// shown; one still held when the view goes is made then.
//
//   marker_.rowsShown(42);                           // the list has shown message 42 of another member
//   marker_.advance();                               // after new messages from others are in the state
//   marker_.applyPeerRead(receipt.lastReadMessageId);
//   page.messages = marker_.withReadTicks(page.messages);
//
// A mark already started runs its retries to the end after the view is gone (it holds what it needs). Part
// of ChatController (the host); UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_view_host.h"
#include "app/features/chat/domain/chat_realtime_event.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ChatReadWatermarks;
class ChatRepository;
namespace foundation {
class Clock;
class ProviderContainer;
}  // namespace foundation

class ChatReadMarker {
 public:
  ChatReadMarker(ChatViewHost& host, foundation::ProviderContainer* container,
                 std::shared_ptr<ChatRepository> repo, std::shared_ptr<foundation::Clock> clock,
                 std::shared_ptr<ChatReadWatermarks> watermarks, QString area);
  ~ChatReadMarker();
  ChatReadMarker(const ChatReadMarker&) = delete;
  ChatReadMarker& operator=(const ChatReadMarker&) = delete;

  // Marks the chat read up to the newest message the list has shown, unless that far went out already; while
  // the chat is not in front, once it comes back.
  void advance();
  // The list has had the rows up to `messageId` (a server id) on screen: the mark may go that far.
  void rowsShown(qint64 messageId);
  // A page from the server is in the state: until then the rows shown are the cache's, which may hold
  // messages the server no longer has, and nothing is read.
  void startReading() { reading_ = true; }
  // The peer has read up to `upTo`: the user's messages up to it show as read.
  void applyPeerRead(qint64 upTo);
  // Another member's receipt also counts one more reader on the messages it newly covers.
  void applyReadReceipt(const ReadReceiptEvent& receipt);

  // `messages` with the user's sent ones the peer (or any member) has read marked read.
  QList<ChatMessage> withReadTicks(QList<ChatMessage> messages) const;
  // The status of the user's message the server confirmed: read when the peer has read that far.
  MessageDeliveryStatus confirmedStatus(const ChatMessage& server) const;

 private:
  bool onScreen() const;
  // The newest message of the state the mark may reach: none before a server page or a row shown.
  std::optional<qint64> newestShown() const;
  void markShown();
  // The read as this client shows it: the watermark and the chat list's row.
  void markLocally(qint64 chatId, qint64 messageId);
  void sendMark(qint64 chatId, qint64 messageId);
  // Tells the unread badge, once a mark of `chatId` is answered, that the server's total changed.
  std::function<void()> unreadTotalAfterMark(qint64 chatId) const;
  void endInterval();

  ChatViewHost& host_;
  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<ChatReadWatermarks> watermarks_;
  QString area_;
  // Taken while the container is sure to be there: a mark's answer may come after it has gone.
  foundation::LifetimeToken containerAlive_;
  // Shared with mark-read sequences, which may outlive the view.
  std::shared_ptr<std::optional<qint64>> lastMarked_ = std::make_shared<std::optional<qint64>>();
  std::optional<qint64> peerReadUpTo_;
  // The newest message the list has had on screen; nothing is read before it shows a row.
  std::optional<qint64> shownUpTo_;
  bool reading_ = false;
  // An advance asked for while the chat was out of sight, made when it is in front again.
  bool advanceWaiting_ = false;
  foundation::Subscription gateSubscription_;
  foundation::Timer waitingAdvance_;
  // The interval after a mark went out, and the newest message shown since, sent when it ends.
  foundation::Timer markInterval_;
  bool inInterval_ = false;
  std::optional<qint64> heldMark_;
  qint64 heldChatId_ = 0;
};

}  // namespace halvoren
