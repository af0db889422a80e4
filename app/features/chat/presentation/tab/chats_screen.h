// ChatsScreen: the chats tab — the top bar ("Chats", the scope filter, "New chat", the folders bar), the
// search pill and in-list search, the entries (other spaces, acquaintance requests, archive), the chats of
// the selected folder (local matches merged with the server's while searching) and the empty, loading and
// error states. A row opens its chat through the selection callback (two-pane layout) or by pushing the chat
// route; the row's sheet mutes, pins, archives and deletes through the chats list.
//
//   auto* chats = new ChatsScreen(container, this);
//   chats->setOnSelect([pane](const ChatArgs& args) { pane->select(args); });   // two-pane layout only
//   chats->setSelectedChatId(42);
//
// Keys: "chats-loading", "chats-error", "chats-scope-filter", "chats-new-chat", "chats-archive-entry",
// "chats-intro-requests-entry", "chats-other-workspaces", the empty notices' keys ("chats-folder-empty", …),
// "chat-row-<id>" on the rows and, while searching, "chats-contacts-header" and "chats-contact-<user id>" on
// the contacts offered as new chats (under the chats). Pulling the body down (wheel, touchpad, touch) or F5
// refreshes the list. Only the list is made with the screen: the widgets of every other state (loading, error,
// empty, the contacts, the top-up ring) when that state first shows, so a start with cached chats makes none of
// them. UI thread only; the container outlives the screen.
#pragma once

#include "app/core/ui/common/lazy_widget.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/features/chat/presentation/open/chat_args.h"
#include "app/features/chat/presentation/tab/chats_tab_view_model.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <tuple>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class ChatListRowsView;
class ChatTargetContactsSection;
class ChatsTabEntryRow;
class GlassIconButton;
class HalvorenTopBar;
class KitLabel;

class ChatsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ChatsScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ChatsScreen() override;

  void setActive(bool active);
  void setCanCompose(bool canCompose);
  void setOnSelect(std::function<void(const ChatArgs&)> onSelect);
  void setSelectedChatId(std::optional<qint64> chatId);
  // A notice shown above the rows (the notifications-off card); the screen takes it.
  void setBanner(QWidget* banner);
  // Called once, after the frame that first shows the list, its empty notice or its error instead of the
  // spinner (the home shell then builds its other slots).
  void setOnFirstContent(std::function<void()> onShown);

  // Opens `args`: the selection callback when there is one, else the chat route.
  void open(const ChatArgs& args);
  void openChat(const ChatListItem& row);
  QCoro::Task<> compose();
  // The personal chat with a contact the search found.
  QCoro::Task<> openContact(Contact contact);
  QCoro::Task<> openSavedChat();
  QCoro::Task<> openArchive();

  const ChatsTabView& view() const { return view_; }
  ListSearchController& search() { return search_; }
  ChatListRowsView* rowsView() const { return rows_; }
  QStackedWidget* body() const { return stack_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildTopBar();
  void buildListPage();
  // The states other than the list, each made when it is first shown.
  QWidget* buildLoadingPage();
  QWidget* buildErrorPage();
  QWidget* buildEmptyPage();
  ChatTargetContactsSection* buildContactsSection();
  QWidget* buildTopUpRow();
  void rebuild();
  void rebuildEntries();
  void rebuildEmpty();
  // What the empty list says (and offers) for the view shown.
  QWidget* buildEmptyNotice();
  void updateChrome();
  void onScrolled();
  void watchServerSearch();
  QString errorMessage(std::exception_ptr error) const;
  void noteContentShown();

  foundation::ConsumerScope scope_;
  foundation::ConsumerScope searchScope_;
  ListSearchController search_;
  bool active_ = false;
  bool canCompose_ = true;
  std::function<void(const ChatArgs&)> onSelect_;
  std::optional<qint64> selectedChatId_;
  QString watchedQuery_;
  std::optional<QList<ChatListItem>> serverHits_;
  ChatsTabView view_;
  // What the entry rows show besides their titles: the other spaces with unread chats, the introduction
  // requests and the archived chats. The rows are made again when one changes, so that they follow it.
  std::tuple<std::optional<int>, int, int> entryCounts_;
  std::optional<ChatsTabEmpty> shownEmpty_;
  std::optional<ChatsTabLayout> shownEmptyLayout_;
  std::function<void()> onFirstContent_;
  bool contentShown_ = false;
  foundation::Timer firstContentTimer_;
  foundation::Lifetime lifetime_;

  HalvorenTopBar* topBar_ = nullptr;
  GlassIconButton* scopeButton_ = nullptr;
  GlassIconButton* newChat_ = nullptr;
  QVBoxLayout* bannerSlot_ = nullptr;
  QWidget* entriesBox_ = nullptr;
  QVBoxLayout* entriesLayout_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  LazyWidget<QWidget> loading_;
  LazyWidget<QWidget> error_;
  KitLabel* errorText_ = nullptr;
  LazyWidget<QWidget> emptyPage_;
  QVBoxLayout* emptyLayout_ = nullptr;
  QWidget* listPage_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  ChatListRowsView* rows_ = nullptr;
  LazyWidget<ChatTargetContactsSection> contacts_;
  LazyWidget<QWidget> topUpRow_;
};

}  // namespace halvoren
