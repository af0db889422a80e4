// ChatMasterDetailPane: the chats slot of the home shell. In a narrow window it is the chats list alone (rows
// open the chat route); in the two-pane layout the list sits on the left and the right side shows the
// selected chat, a draft chat for a contact, or the "Select a chat" placeholder, on a navigator of its own so
// that what the chat opens (info, subscribers, the archive, threads) stays beside the list.
//
//   registerChatsHomePane(*registry);          // start-up, with the other panes
//   pane->select(chatArgsForRow(row));          // what a tapped row does in the two-pane layout
//
// A new chat or draft starts a fresh detail navigator; selecting the chat already shown keeps it. The
// selection is cleared when a chat the list has shown leaves it (deleted, left), never for a chat the list
// has not shown yet (just created). Back pops the detail's pages first, then clears the selection. Each
// change of the collapsed flag is told to the home shell. An open chat, or a chat being created with the text
// typed into it, follows the window across the two-pane width (PaneWidthHandover): narrowing puts it on its
// own page, as a narrow window's row opens it, widening takes that page back into the detail. UI thread only.
#pragma once

#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/people/contact.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/open/chat_args.h"
#include "app/features/home/application/home_pane_registry.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/router/route.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class PaneWidthHandover;
struct PaneItemPage;

class ChatsScreen;

class ChatMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  explicit ChatMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ChatMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    onCollapsedChanged_ = std::move(onCollapsedChanged);
  }

  void select(const ChatArgs& args);
  void selectDraft(const Contact& contact);
  void clear();
  void toggleCollapsed();

  const std::optional<ChatArgs>& selectedArgs() const { return selectedArgs_; }
  const std::optional<Contact>& selectedDraft() const { return selectedDraft_; }
  bool collapsed() const { return collapsed_; }
  bool seenInList() const { return seenInList_; }
  bool hasDetail() const { return selectedArgs_.has_value() || selectedDraft_.has_value(); }
  ChatsScreen* chats() const { return chats_; }
  PaneNavigatorController* paneNavigator() const { return frame_.pane(); }
  PaneNavigatorHost* detailHost() const { return frame_.host(); }
  PaneBackHandler* backHandler() const { return frame_.back(); }
  AdaptiveTwoPane* panes() const { return frame_.panes(); }
  // "chat-pane-<id>", "chat-pane-draft-<userId>" or "chat-pane-empty".
  QString paneKey() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLayout();
  void rebuildDetail();
  // Tells the notifications which chat the pane shows while it is on screen.
  void reportShownChat();
  QWidget* buildRoot();
  void onListChanged(const std::optional<foundation::AsyncValue<ChatRows>>& previous,
                     const foundation::AsyncValue<ChatRows>& next);
  void expandAfterSeed();

  foundation::ConsumerScope scope_;
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);

  std::optional<ChatArgs> selectedArgs_;
  std::optional<Contact> selectedDraft_;
  bool collapsed_ = false;
  bool seenInList_ = false;
  bool active_ = false;
  std::optional<qint64> reported_;
  std::optional<bool> twoPane_;
  std::optional<HomeChatTarget> seedChat_;
  std::shared_ptr<const std::any> seedDraft_;
  QString shownKey_;
  std::function<void(bool)> onCollapsedChanged_;

  ChatsScreen* chats_ = nullptr;
  OwnedMasterDetailFrame frame_;
  PaneWidthHandover* handover_ = nullptr;
};

// Builds the notice the chats tab shows above its rows; none for no notice.
using ChatsBannerFactory = std::function<QWidget*(foundation::ProviderContainer& container)>;

void registerChatsHomePane(HomePaneRegistry& registry, ChatsBannerFactory banner = {});

}  // namespace halvoren
