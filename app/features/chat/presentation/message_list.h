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
// The screen passes the thread's state in; the list keeps none of the chat's data. UI thread only; timers and
// animations run on the widget's clock (widget_clock.h), which must be installed before the list is made.
#pragma once

#include "app/features/chat/presentation/message_list_model.h"
#include "app/features/chat/presentation/message_list_scroll_tracker.h"

#include <QtWidgets/QWidget>

namespace halvoren {

namespace foundation {
class UrlLauncher;
}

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
  void setUnreadCountAtOpen(int count);
  void setMessages(QList<ChatMessage> newestFirst);
  void setLoadingMore(bool loadingMore);
  // Heights of the screen's bars over the list (top bar, composer); the rows keep 8 pixels more from them.
  void setInsets(double top, double bottom);

  // Scrolls to the newest message (280 ms) and clears the count of unseen messages.
  void jumpToBottom();

  VirtualListView* view() const { return view_; }
  MessageListModel& model() { return model_; }
  ScrollToBottomFab* scrollToBottomButton() const { return fab_; }

 signals:
  // Asked on every scroll step within reach of the top; the controller runs one fetch at a time.
  void loadMoreRequested();
  // A tap on a part of a row (MessageBubbleRow names the parts: "mention:anna", "reaction:👍", "retry", …).
  // Link parts are opened through the URL launcher and reported here as well.
  void partTapped(const QString& rowKey, const QString& part);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onScrolled();
  void onRowClicked(const QString& key, const QString& part);
  void showTrackerState();
  void placeButton();

  MessageListModel model_;
  MessageListScrollTracker tracker_;
  VirtualListView* view_;
  ScrollToBottomFab* fab_;
  std::optional<QString> newestKey_;
  double bottomInset_ = 0;
  std::shared_ptr<foundation::UrlLauncher> launcher_;
};

}  // namespace halvoren
