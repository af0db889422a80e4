#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"

#include "app/core/navigation/active_route.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/open/chat_screen_builder.h"
#include "app/features/chat/presentation/open/draft_chat_screen.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/chat/presentation/open/open_personal_chat.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/l10n/chat_tab_strings.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kChatPaneMasterWidth = 360;
constexpr int kChatPaneCollapsedBottom = 78;
constexpr char32_t kChatPaneSelectGlyph = 0xE168;  // chat-circle
const QString kDraftChatPath = u"/chat/draft"_s;

bool chatPaneListHas(const foundation::AsyncValue<ChatRows>& value, qint64 chatId) {
  const ChatRows* rows = value.valueOrNull();
  if (!rows) return false;
  return std::any_of(rows->cbegin(), rows->cend(),
                     [chatId](const ChatListItem& row) { return row.id == chatId; });
}

}  // namespace

ChatMasterDetailPane::ChatMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"chats-pane"_s);
  chats_ = new ChatsScreen(container, this);
  chats_->setObjectName(u"chats-pane-list"_s);
  QPointer<ChatMasterDetailPane> self(this);
  frame_.build(this, chats_, paneFrameOptions(this, u"chats-pane"_s, kChatPaneMasterWidth, active_));
  rebuildDetail();
  applyLayout();
  // For the whole life of the pane: a selected chat that leaves the list leaves the right side too.
  scope_.listen(
      chatListViewRowsProvider,
      [self](const std::optional<foundation::AsyncValue<ChatRows>>& previous,
             const foundation::AsyncValue<ChatRows>& next) {
        if (self) self->onListChanged(previous, next);
      },
      true);
  handover_ = new PaneWidthHandover(
      container, this,
      paneWidthHandoverHooks(this, &ChatMasterDetailPane::openItemPage, &ChatMasterDetailPane::adoptPage,
                             &ChatMasterDetailPane::clear));
  handover_->setActive(active_);
}

std::optional<PaneItemPage> ChatMasterDetailPane::openItemPage() const {
  // The page a narrow window's row opens, with the same extra; a chat being created opens its draft page,
  // which goes on from the text typed here.
  if (selectedDraft_) {
    return PaneItemPage{kDraftChatPath, std::any(std::make_shared<const Contact>(*selectedDraft_))};
  }
  if (!selectedArgs_) return std::nullopt;
  return PaneItemPage{AppRoutes::chatPath(selectedArgs_->chatId),
                      std::any(std::make_shared<const ChatArgs>(*selectedArgs_))};
}

bool ChatMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  if (page.path == kDraftChatPath) {
    const std::optional<Contact> contact = contactOfExtra(page.extra);
    if (!contact || !contact->userId) return false;
    selectDraft(*contact);
    return true;
  }
  const auto* args = page.extraAs<std::shared_ptr<const ChatArgs>>();
  if (!args || !*args || page.path != AppRoutes::chatPath((*args)->chatId)) return false;
  select(**args);
  return true;
}

ChatMasterDetailPane::~ChatMasterDetailPane() {
  if (reported_) scope_.container().read(homePaneChatProvider.notifier())->show(this, std::nullopt);
}

QString ChatMasterDetailPane::paneKey() const {
  if (selectedDraft_) return u"chat-pane-draft-"_s + QString::number(selectedDraft_->userId.value_or(0));
  if (selectedArgs_) return u"chat-pane-"_s + QString::number(selectedArgs_->chatId);
  return u"chat-pane-empty"_s;
}

void ChatMasterDetailPane::reportShownChat() {
  // Notifications stay quiet for the chat the user is reading here.
  const std::optional<qint64> shown =
      active_ && selectedArgs_ ? std::optional<qint64>(selectedArgs_->chatId) : std::nullopt;
  if (shown == reported_) return;
  reported_ = shown;
  scope_.container().read(homePaneChatProvider.notifier())->show(this, shown);
}

void ChatMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  const bool becameActive = inputs.active && !active_;
  active_ = inputs.active;
  handover_->setActive(active_);
  frame_.back()->setActive(active_);
  chats_->setActive(inputs.active);
  reportShownChat();
  chats_->setCanCompose(inputs.canStartChats);

  bool seeded = false;
  if (inputs.chatToOpen && inputs.chatToOpen != seedChat_) {
    seedChat_ = inputs.chatToOpen;
    ChatArgs args;
    args.chatId = inputs.chatToOpen->chatId;
    if (inputs.chatToOpen->args) {
      if (auto given = chatArgsOfExtra(*inputs.chatToOpen->args); given && given->chatId == args.chatId) {
        args = *given;
      }
    }
    selectedDraft_.reset();
    selectedArgs_ = args;
    seenInList_ = false;
    seeded = true;
  } else if (inputs.draftContact && inputs.draftContact != seedDraft_) {
    seedDraft_ = inputs.draftContact;
    if (auto contact = contactOfExtra(*inputs.draftContact)) {
      selectedArgs_.reset();
      selectedDraft_ = *contact;
      seenInList_ = false;
      seeded = true;
    }
  }
  if (seeded) {
    collapsed_ = false;
    rebuildDetail();
    expandAfterSeed();
  }
  if (becameActive && selectedArgs_) {
    // Only a controller that already exists is asked; none is made for this.
    const auto controller =
        chatControllerProvider(ChatKey{selectedArgs_->chatId, selectedArgs_->threadRootId});
    if (scope_.container().exists(controller)) scope_.container().read(controller.notifier())->resync();
  }
}

void ChatMasterDetailPane::expandAfterSeed() {
  QPointer<ChatMasterDetailPane> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->onCollapsedChanged_) self->onCollapsedChanged_(false);
  });
}

void ChatMasterDetailPane::select(const ChatArgs& args) {
  selectedDraft_.reset();
  selectedArgs_ = args;
  seenInList_ = false;
  rebuildDetail();
}

void ChatMasterDetailPane::selectDraft(const Contact& contact) {
  selectedArgs_.reset();
  selectedDraft_ = contact;
  seenInList_ = false;
  rebuildDetail();
}

void ChatMasterDetailPane::clear() {
  selectedArgs_.reset();
  selectedDraft_.reset();
  seenInList_ = false;
  collapsed_ = false;
  rebuildDetail();
  if (onCollapsedChanged_) onCollapsedChanged_(false);
}

void ChatMasterDetailPane::toggleCollapsed() {
  collapsed_ = !collapsed_;
  frame_.panes()->setCollapsed(collapsed_);
  frame_.detailLayout()->setContentsMargins(0, 0, 0, collapsed_ ? kChatPaneCollapsedBottom : 0);
  if (onCollapsedChanged_) onCollapsedChanged_(collapsed_);
}

void ChatMasterDetailPane::onListChanged(const std::optional<foundation::AsyncValue<ChatRows>>& previous,
                                         const foundation::AsyncValue<ChatRows>& next) {
  if (!selectedArgs_ || !next.hasValue()) return;
  const qint64 id = selectedArgs_->chatId;
  if (chatPaneListHas(next, id)) {
    seenInList_ = true;
    return;
  }
  if (seenInList_ || (previous && chatPaneListHas(*previous, id))) clear();
}

void ChatMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void ChatMasterDetailPane::applyLayout() {
  const bool twoPane = isTwoPaneLayout(this);
  if (twoPane_ == twoPane) return;
  twoPane_ = twoPane;
  if (twoPane) {
    QPointer<ChatMasterDetailPane> self(this);
    chats_->setOnSelect([self](const ChatArgs& args) {
      if (self) self->select(args);
    });
    chats_->setSelectedChatId(selectedArgs_ ? std::optional<qint64>(selectedArgs_->chatId) : std::nullopt);
  } else {
    // A tapped row opens the chat on the app's navigator.
    chats_->setOnSelect({});
    chats_->setSelectedChatId(std::nullopt);
  }
}

QWidget* ChatMasterDetailPane::buildRoot() {
  QPointer<ChatMasterDetailPane> self(this);
  const auto onBack = [self] {
    if (self) self->clear();
  };
  if (selectedDraft_) {
    auto* draft = new DraftChatScreen(scope_.container(), *selectedDraft_, onBack, frame_.detail());
    draft->setObjectName(paneKey());
    return draft;
  }
  if (selectedArgs_) {
    const ChatScreenBuilder build = scope_.read(chatScreenBuilderProvider);
    QWidget* screen = build ? build(scope_.container(), *selectedArgs_, onBack, frame_.detail()) : nullptr;
    if (!screen) screen = new QWidget(frame_.detail());
    screen->setObjectName(u"chat-detail-"_s + QString::number(selectedArgs_->chatId));
    return screen;
  }
  auto* empty = new EmptyDetailPane(kChatPaneSelectGlyph, ChatTabStrings::of(this).chatPaneSelectChat(),
                                    nullptr, frame_.detail());
  empty->setObjectName(u"chat-pane-empty"_s);
  return empty;
}

void ChatMasterDetailPane::rebuildDetail() {
  reportShownChat();
  const QString key = paneKey();
  const bool detail = hasDetail();
  if (frame_.host() && key == shownKey_) {
    // The same chat again: its navigator and pages stay.
    frame_.panes()->setCollapsed(collapsed_);
    return;
  }
  shownKey_ = key;
  QWidget* root = buildRoot();
  QPointer<ChatMasterDetailPane> self(this);
  std::function<void()> onCloseRoot;
  if (detail) {
    onCloseRoot = [self] {
      if (self) self->clear();
    };
  }
  frame_.showDetail(
      {.root = root, .onCloseRoot = onCloseRoot, .elevateRoot = false, .name = key + u"-host"_s}, detail);
  frame_.panes()->setCollapsible(detail);
  frame_.panes()->setCollapsed(collapsed_);
  frame_.detailLayout()->setContentsMargins(0, 0, 0, collapsed_ ? kChatPaneCollapsedBottom : 0);
  if (twoPane_.value_or(false)) {
    chats_->setSelectedChatId(selectedArgs_ ? std::optional<qint64>(selectedArgs_->chatId) : std::nullopt);
  }
}

void registerChatsHomePane(HomePaneRegistry& registry, ChatsBannerFactory banner) {
  registry.add(HomePaneKey::chats(),
               [banner](foundation::ProviderContainer& container, HomePaneHost& host) -> QWidget* {
                 auto* pane = new ChatMasterDetailPane(container);
                 if (banner) pane->chats()->setBanner(banner(container));
                 HomePaneHost* shell = &host;
                 pane->setOnCollapsedChanged([shell](bool collapsed) { shell->reportCollapsed(collapsed); });
                 // The shell's other slots wait for the cached rows: their reads and widgets come after them.
                 if (auto release = host.holdOtherSlots())
                   pane->chats()->setOnFirstContent(std::move(release));
                 return pane;
               });
}

}  // namespace halvoren
