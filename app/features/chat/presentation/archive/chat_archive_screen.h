// ChatArchiveScreen: the user's archived chats ("/chats/archive", and a page of the chats pane): the
// "Archive" bar, then the rows with mute, unarchive and delete (no pinning), paged as the list nears its end.
// A row opens its chat with the same arguments the chats tab gives it; in the two-pane layout that selects
// the chat in the chats pane, which closes this page.
//
//   auto* archive = new ChatArchiveScreen(container, this);
//
// Keys: "chats-archive-loading", "chats-archive-error", "chats-archive-empty", "archive-scope-show-all",
// "chat-row-<id>". UI thread only; the container outlives the screen.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QStackedWidget;

namespace halvoren {

class ChatListRowsView;
class KitLabel;
struct ChatListItem;

class ChatArchiveScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ChatArchiveScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  ChatListRowsView* rowsView() const { return rows_; }
  QStackedWidget* body() const { return stack_; }
  void openRow(const ChatListItem& row);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void onScrolled();

  foundation::ConsumerScope scope_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* showAll_ = nullptr;
  ChatListRowsView* rows_ = nullptr;
};

}  // namespace halvoren
