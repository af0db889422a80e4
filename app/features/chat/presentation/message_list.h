// MessageList: the scrolling thread of one chat — a reversed VirtualListView of the thread's display items
// (MessageListModel), the scroll-to-bottom button with the count of messages that arrived meanwhile, and the
// request for older messages when the user nears the top.
//
//   auto* list = new MessageList(std::make_shared<PlainMessageRowBuilder>(), screen);
//   list->setLabels(labels, /*isGroup*/ true, /*isChannel*/ false);
//   list->setUnreadCountAtOpen(args.unreadCount);
//   list->setMessages(state.messages);                        // newest first
//   connect(list, &MessageList::loadMoreRequested, …);        // the controller fetches one page at a time
//
// Jumps: scrollToMessage pages back through the backfill the screen gives (the chat controller's
// loadUntilMessage) while a progress pill shows, scrolls the row into view and flashes it; what cannot be
// reached ends in a toast. A newer jump makes an older one end silently at its next step. On the first state
// with unread messages the unread divider is brought near the top and the button shows their count; a chat
// with more unread than its newest page first pages back to its first unread (the unread backfill, with the
// progress pill), and until the divider stands nothing on screen counts as read. The list tells how far the
// member has read: the newest message of another member it has had on screen.
//
//   list->setBackfill([controller](qint64 id, DateTime at) { return controller->loadUntilMessage(id, at); });
//   list->setUnreadBackfill([controller](int unread) { return controller->loadUntilFirstUnread(unread); });
//   spawn(list->scrollToMessage(target.messageId, target.sentAt), "[Chat]");
//   spawn(list->runPin(controller->pinMessage(id, PinScope::all)), "[Chat]");   // refusals become toasts
//
// The screen passes the thread's state in; the list keeps none of the chat's data. UI thread only; timers and
// animations run on the widget's clock (widget_clock.h), which must be installed before the list is made.
#pragma once

#include "app/core/motion/clock_animation.h"
#include "app/features/chat/presentation/message_list_model.h"
#include "app/features/chat/presentation/message_list_scroll_tracker.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

namespace foundation {
class Clipboard;
class UrlLauncher;
}  // namespace foundation

class JumpProgressPill;
class ScrollToBottomFab;
class VirtualListView;

class MessageList : public QWidget {
  Q_OBJECT

 public:
  explicit MessageList(std::shared_ptr<MessageRowBuilder> builder, QWidget* parent = nullptr);

  void setLabels(std::shared_ptr<const ChatListLabels> labels, bool isGroup, bool isChannel);
  // Lower-cased handles → display names: mentions of these members show by name and can be tapped.
  void setMentionNames(QHash<QString, QString> names);
  // Links tapped in messages open through it (only http, https, mailto and tel ever reach the system).
  void setUrlLauncher(std::shared_ptr<foundation::UrlLauncher> launcher);
  // Ctrl+C writes a text selected in the bubbles through it.
  void setClipboard(std::shared_ptr<foundation::Clipboard> clipboard);
  void setUnreadCountAtOpen(int count);
  // The chat's first load is running (its cache may be shown) or over: the unread divider is placed, and the
  // list opened on it, only in a list shown once it is over. Told before the state's messages are set, and
  // again after them, which places it when they brought no change.
  void setFirstLoadRunning(bool running);
  // Once the first load is over: places the divider, or, when the first unread message is not loaded, pages
  // back to it through the unread backfill first.
  void placeUnreadBoundary();
  // Whether the list stands at its newest message, where the member sees what arrives: not on its way to
  // the unread divider (before it stands, the newest rows are only where the list began), not moving.
  bool standsAtNewest() const;
  // How many messages fill the view: the message rows in it, counted up to the whole view when they cover
  // less of it (0 while none shows).
  int messagesFillingView() const;
  // A message of another member that arrives while the window is in front is said politely ("Anna: See you
  // at six"); the member's own messages and a first load are not, nor what `opening` brings: the chat's
  // pages as it opens, up to the one that ends its first load, hold what was there before the member came.
  void setMessages(QList<ChatMessage> newestFirst, bool opening = false);
  void setLoadingMore(bool loadingMore);
  // Heights of the screen's bars over the list (top bar, composer); the rows keep 8 pixels more from them.
  void setInsets(double top, double bottom);

  // Scrolls to the newest message (280 ms) and clears the count of unseen messages.
  void jumpToBottom();
  // End from where the keyboard is outside the list (the composer): at once to the newest message, as End on
  // the list goes.
  void showNewest();

  // Pages the thread back until the message is loaded; true when it is. The screen passes the chat
  // controller's loadUntilMessage, which brings the new messages to setMessages before it completes.
  using Backfill = std::function<QCoro::Task<bool>(qint64 messageId, foundation::DateTime sentAt)>;
  void setBackfill(Backfill backfill);
  // Pages the thread back until the first of `unreadCount` unread messages is loaded (the chat controller's
  // loadUntilFirstUnread); without it the divider stands on the oldest message loaded.
  using UnreadBackfill = std::function<QCoro::Task<bool>(int unreadCount)>;
  void setUnreadBackfill(UnreadBackfill backfill);
  // Scrolls the message into view (250 ms, 0.3 of the way up) and flashes it. A message not loaded is paged
  // to first when its send time is known. Ends with a toast when the message cannot be shown; silently when
  // the list goes away or a newer jump starts. A failing backfill reaches the caller.
  QCoro::Task<> scrollToMessage(qint64 messageId, std::optional<foundation::DateTime> sentAt);
  // Awaits a pin or unpin; a refusal at the pin limit, or any other refusal of the chat service, shows its
  // toast. Other failures reach the caller.
  QCoro::Task<> runPin(QCoro::Task<> operation);

  // The box the item's row takes on screen (the bubble is aligned within it), and a picture of the row on a
  // clear ground; none while the row is out of view.
  std::optional<QRect> itemGlobalRect(const QString& rowKey);
  QPixmap grabItem(const QString& rowKey);

  VirtualListView* view() const { return view_; }
  MessageListModel& model() { return model_; }
  ScrollToBottomFab* scrollToBottomButton() const { return fab_; }
  JumpProgressPill* jumpProgressPill() const { return pill_; }

 signals:
  // Asked on every move of the person's within reach of the top (a wheel turn, a key, a drag; also at the
  // top, where the list cannot move); the controller runs one fetch at a time.
  void loadMoreRequested();
  // The newest message of another member that has been on screen so far (a server id) went up to
  // `messageId`: what the member has read. Rows passed on the way to the unread divider as the chat opens
  // do not count.
  void rowsShown(qint64 messageId);
  // A tap on a part of a row (MessageBubbleRow names the parts: "mention:anna", "reaction:👍", "retry", …).
  // Link parts are opened through the URL launcher and reported here as well.
  void partTapped(const QString& rowKey, const QString& part);
  // A right click on a row: the actions of its message are asked for (`part` is what lies under the pointer).
  void actionsRequested(const QString& rowKey, const QString& part);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Names the messages for screen readers in the language shown.
  void showEvent(QShowEvent* event) override;

 private:
  // Runs `change` to the rows with the message under the top of the view kept where it stands on screen.
  void keepTopMessageAcross(const std::function<void()>& change);
  void onScrolled();
  void onRowClicked(const QString& key, const QString& part);
  std::optional<QRect> itemViewportRect(const QString& rowKey);
  void showTrackerState();
  void placeButton();
  void showToast(const QString& text);
  QCoro::Task<bool> backfillTo(qint64 messageId, foundation::DateTime sentAt);
  QCoro::Task<> backfillToFirstUnread();
  // The divider is yet to be placed for a chat opened with unread messages: the rows on screen are not read.
  bool unreadAwaited() const;
  void holdUnreadBoundary();
  void setBackfillsInFlight(int count);
  void flash(const QString& key);
  void onLayoutDone();
  void jumpToUnread();
  // Tells rowsShown when a newer message of another member is in view between the bars.
  void reportRowsShown();
  // Says a message that arrived from another member ("Anna: See you at six") without moving the keyboard.
  void announceArrived(const QString& key);

  MessageListModel model_;
  MessageListScrollTracker tracker_;
  VirtualListView* view_;
  ScrollToBottomFab* fab_;
  std::optional<QString> newestKey_;
  double topInset_ = 0;
  double bottomInset_ = 0;
  std::shared_ptr<foundation::UrlLauncher> launcher_;

  JumpProgressPill* pill_;
  Backfill backfill_;
  UnreadBackfill unreadBackfill_;
  bool firstLoadRunning_ = false;
  // The unread backfill: not asked yet, paging back, or over (or never needed).
  enum class UnreadPaging { notAsked, running, over };
  UnreadPaging unreadPaging_ = UnreadPaging::notAsked;
  int backfillsInFlight_ = 0;
  quint64 jumpGeneration_ = 0;
  int jumpsInFlight_ = 0;
  bool unreadJumpPending_ = false;
  // Between the first layout of the unread divider and the jump to it the list still stands at the newest.
  bool unreadJumpQueued_ = false;
  std::optional<qint64> shownUpTo_;
  ClockAnimation highlight_;
  foundation::Timer highlightTimer_;
  foundation::Timer fadeTimer_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
