#include "app/features/chat/presentation/folder_views/chat_folders_bar.h"

#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "app/features/chat/presentation/folder_views/chat_folder_bar_model.h"
#include "app/features/chat/presentation/folder_views/chat_folder_menu.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {
const QString kFoldersBarArea = QStringLiteral("[ChatFolders]");
}

ChatFoldersBar::ChatFoldersBar(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), selected_(builtInAllChatsFolder()) {
  setObjectName(QStringLiteral("chats-folders-bar"));
  bar_ = new HalvorenSegmentedBar(
      {}, 0, [this](int i) { select(i); }, this);
  bar_->setScrollable(true);
  bar_->setScrollKey(QStringLiteral("chats-folders-scroll"));
  bar_->setRevealSelected(true);
  bar_->setOnLongPress([this](int i) { openMenu(i); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar_);

  // Seeding is asked once, before the first value could start a fetch of its own.
  const auto stored = container.read(chatListViewFoldersProvider);
  if (!stored.hasValue() || stored.value()->isEmpty()) {
    const ChatListViewOps ops = container.read(chatListViewOpsProvider);
    foundation::spawn(ops.ensureFoldersSeeded(), kFoldersBarArea);
  }

  scope_.watch(chatListViewDisplayProvider, [this](const ChatFolderDisplayPrefs& prefs) {
    prefs_ = prefs;
    rebuild();
  });
  scope_.watch(chatListViewFoldersProvider,
               [this](const foundation::AsyncValue<QList<ChatFolderDef>>& value) {
                 folders_ = value.value().value_or(QList<ChatFolderDef>());
                 rebuild();
               });
  scope_.watch(chatListViewSelectedFolderProvider, [this](const ChatFolderDef& folder) {
    selected_ = folder;
    rebuild();
  });
  scope_.watch(chatListBlockedUserIdsProvider, [this](const QSet<qint64>& blocked) {
    blocked_ = blocked;
    rebuild();
  });
  scope_.watch(chatListViewRowsProvider, [this](const foundation::AsyncValue<ChatRows>& value) {
    chats_ = value.value().value_or(ChatRows());
    rebuild();
  });
}

QSize ChatFoldersBar::sizeHint() const { return bar_->sizeHint(); }

void ChatFoldersBar::rebuild() {
  const ChatFolderBarModel model = chatFolderBarModel(
      folders_, selected_, prefs_, listableChats(chats_, blocked_), ChatFoldersStrings::of(this));
  shown_ = model.folders;
  bar_->setCompact(prefs_.compactBar);
  if (bar_->segments() != model.segments) bar_->setSegments(model.segments);
  bar_->setSelectedIndex(model.selectedIndex);
}

void ChatFoldersBar::select(int index) {
  if (index < 0 || index >= shown_.size()) return;
  scope_.read(chatListViewOpsProvider).selectFolder(shown_[index]);
}

void ChatFoldersBar::openMenu(int index) {
  if (index < 0 || index >= shown_.size()) return;
  foundation::spawn(showChatFolderMenu(&scope_.container(), this, shown_[index]), kFoldersBarArea);
}

}  // namespace halvoren
