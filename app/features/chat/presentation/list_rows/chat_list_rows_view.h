// ChatListRowsView: the chats list's rows on the kit's VirtualListView, with what the desktop has in place of
// swipes. A click opens the chat; a right click opens the row's menu at the pointer, the context-menu key or
// Shift+F10 under the focus row (pin, mute, archive, add to folder, delete — the swipe panes' actions and
// more; the same actions as the row's action sheet); the kit's row keyboard (ListKeyFocus) moves the focus
// row and Enter opens it. Each row shows its chat's saved draft in place of the last message.
//
//   auto* list = new ChatListRowsView(container, this);
//   list->setActionsFor([controller](const ChatListItem& item) { return rowActionsFor(controller, item); });
//   list->setOnTap([this](const ChatListItem& item) { openChat(item.id); });
//   list->setItems(items, foundation::DateTime::now());
//
// Without an actions source the rows offer no sheet. Follows the peers' presence only when asked to
// (setWatchesPresence), as the chats tab does. Screen readers hear the list as "Chats", each row read out.
// UI thread only; the container outlives the view.
#pragma once

#include "app/features/chat/presentation/list_rows/chat_list_rows.h"
#include "app/features/chat/presentation/list_rows/chat_row_actions.h"

#include "foundation/async/timer.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <optional>

namespace halvoren {

class ListKeyFocus;
class VirtualListView;

class ChatListRowsView : public QWidget {
  Q_OBJECT

 public:
  explicit ChatListRowsView(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ChatListRowsView() override;

  void setItems(ChatRows items, foundation::DateTime now);
  void setActionsFor(std::function<ChatRowActions(const ChatListItem&)> actionsFor);
  void setOnTap(std::function<void(const ChatListItem&)> onTap);
  void setSelectedChat(std::optional<qint64> chatId);
  void setNoticeWorkspaces(QHash<qint64, NoticeWorkspace> workspaces);
  void setWatchesPresence(bool watches);

  // Opens the action sheet of the chat's row (the same actions as its menu).
  void openSheetFor(qint64 chatId);
  // Opens the row's menu at `globalPos`, as a right click does; without it, at the row (the keyboard).
  void openMenuFor(qint64 chatId, std::optional<QPoint> globalPos = std::nullopt);

  ChatListRows* rows() const { return rows_; }
  VirtualListView* listView() const { return list_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void followRows();
  void followPresence();

  foundation::ProviderContainer& container_;
  ChatListRows* rows_;
  VirtualListView* list_;
  ListKeyFocus* keys_ = nullptr;
  std::function<ChatRowActions(const ChatListItem&)> actionsFor_;
  std::function<void(const ChatListItem&)> onTap_;
  bool watchesPresence_ = false;
  foundation::Subscription drafts_;
  std::map<qint64, foundation::Subscription> presenceSubscriptions_;
  QSet<qint64> online_;
  // The start's first frame, which the presence follows wait for while the window holds it.
  bool presenceWaits_ = false;
  foundation::Timer presenceAfterFrame_;
};

}  // namespace halvoren
