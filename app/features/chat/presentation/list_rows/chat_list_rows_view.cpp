#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"

#include "app/core/deeplink/after_next_frame.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/list_rows/chat_row_action_runner.h"
#include "app/features/presence/application/presence_providers.h"
#include "app/l10n/chat_list_rows_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {
const QString kRowsViewArea = QStringLiteral("[ChatList]");
// A menu opened from the keyboard starts this far into its row.
constexpr int kMenuKeyInset = 72;
}  // namespace

ChatListRowsView::ChatListRowsView(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      rows_(new ChatListRows(this)),
      list_(new VirtualListView(this)) {
  setObjectName(QStringLiteral("chat-list-rows"));
  list_->setModel(rows_);
  list_->setPreloadDistance(ChatListRows::kRowHeight * 6);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  keys_ = new ListKeyFocus(list_, {.changed = [this](const QString& key) { rows_->setFocusKey(key); },
                                   .activate =
                                       [this](const QString& key) {
                                         const ChatListItem* item = rows_->itemOfKey(key);
                                         if (item && onTap_) onTap_(*item);
                                       },
                                   .menu =
                                       [this](const QString& key) {
                                         if (const ChatListItem* item = rows_->itemOfKey(key))
                                           openMenuFor(item->id);
                                       }});
  connect(list_, &VirtualListView::rowClicked, this, [this](const QString& key, const QString&) {
    keys_->setKey(key);
    if (const ChatListItem* item = rows_->itemOfKey(key); item && onTap_) onTap_(*item);
  });
  connect(list_, &VirtualListView::rowContextMenuRequested, this,
          [this](const QString& key, const QString&, QPoint globalPos) {
            if (const ChatListItem* item = rows_->itemOfKey(key)) openMenuFor(item->id, globalPos);
          });
}

ChatListRowsView::~ChatListRowsView() {
  // The subscriptions go before the model they write to.
  presenceAfterFrame_.cancel();
  drafts_.cancel();
  presenceSubscriptions_.clear();
  list_->setModel(nullptr);
}

void ChatListRowsView::setItems(ChatRows items, foundation::DateTime now) {
  rows_->setItems(std::move(items), now);
  keys_->dropIfGone();
  followRows();
}

void ChatListRowsView::setActionsFor(std::function<ChatRowActions(const ChatListItem&)> actionsFor) {
  actionsFor_ = std::move(actionsFor);
}

void ChatListRowsView::setOnTap(std::function<void(const ChatListItem&)> onTap) { onTap_ = std::move(onTap); }

void ChatListRowsView::setSelectedChat(std::optional<qint64> chatId) { rows_->setSelectedChat(chatId); }

void ChatListRowsView::setNoticeWorkspaces(QHash<qint64, NoticeWorkspace> workspaces) {
  rows_->setNoticeWorkspaces(std::move(workspaces));
}

void ChatListRowsView::setWatchesPresence(bool watches) {
  watchesPresence_ = watches;
  if (!watches) {
    presenceSubscriptions_.clear();
    online_.clear();
    rows_->setOnlineUsers({});
  }
  followRows();
}

void ChatListRowsView::followRows() {
  // One follow of all the drafts, not one per row: a list of 500 chats starts without 500 providers.
  if (!drafts_.isActive()) {
    drafts_ = container_.listen(
        chatDraftsProvider,
        [this](const auto&, const foundation::AsyncValue<QHash<qint64, QString>>& next) {
          // No drafts while they load.
          if (const QHash<qint64, QString>* drafts = next.valueOrNull()) rows_->setDrafts(*drafts);
        },
        true, [](std::exception_ptr) {});
  }
  followPresence();
}

void ChatListRowsView::followPresence() {
  if (!watchesPresence_) return;
  // While the window holds its frame for the start's first screen, who is online waits for that frame to be
  // drawn: nothing is known of it before the server answers, and the follows of a long list would come
  // before the rows.
  if (presenceWaits_) return;
  if (const std::shared_ptr<FirstScreenContent> firstScreen = container_.read(firstScreenContentProvider);
      firstScreen->held()) {
    presenceWaits_ = true;
    firstScreen->whenShown([self = QPointer<ChatListRowsView>(this)] {
      if (!self) return;
      self->presenceAfterFrame_ = afterNextFrame(*self->container_.read(foundation::clockProvider), [self] {
        if (!self) return;
        self->presenceWaits_ = false;
        self->followPresence();
      });
    });
    return;
  }
  QSet<qint64> peers;
  for (const ChatListItem& item : rows_->items()) {
    if (item.peerUserId()) peers.insert(*item.peerUserId());
  }
  for (auto it = presenceSubscriptions_.begin(); it != presenceSubscriptions_.end();) {
    if (peers.contains(it->first)) {
      ++it;
      continue;
    }
    online_.remove(it->first);
    it = presenceSubscriptions_.erase(it);
  }
  for (qint64 peer : std::as_const(peers)) {
    if (presenceSubscriptions_.count(peer) > 0) continue;
    presenceSubscriptions_.emplace(peer, container_.listen(
                                             userOnlineProvider(peer),
                                             [this, peer](const auto&, bool online) {
                                               if (online) {
                                                 online_.insert(peer);
                                               } else {
                                                 online_.remove(peer);
                                               }
                                               rows_->setOnlineUsers(online_);
                                             },
                                             true, [](std::exception_ptr) {}));
  }
  rows_->setOnlineUsers(online_);
}

void ChatListRowsView::openSheetFor(qint64 chatId) {
  if (!actionsFor_) return;
  const ChatListItem* item = rows_->itemOfKey(ChatListRows::keyOf(chatId));
  if (!item) return;
  keys_->setKey(ChatListRows::keyOf(chatId));
  foundation::spawn(openChatRowSheet(&container_, this, *item, actionsFor_(*item)), kRowsViewArea);
}

void ChatListRowsView::openMenuFor(qint64 chatId, std::optional<QPoint> globalPos) {
  if (!actionsFor_) return;
  const QString key = ChatListRows::keyOf(chatId);
  const ChatListItem* item = rows_->itemOfKey(key);
  if (!item) return;
  keys_->setKey(key);
  // From the keyboard: under the row, in line with its title, where the eye already is.
  const ActionMenuAnchor at = globalPos ? ActionMenuAnchor::pointer(*globalPos)
                                        : ActionMenuAnchor::listRow(list_, key, kMenuKeyInset);
  openChatRowMenu(&container_, this, *item, actionsFor_(*item), at);
}

void ChatListRowsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  list_->setAccessibleName(ChatListRowsStrings::of(this).chatRowsListName());
}

}  // namespace halvoren
