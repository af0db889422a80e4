#include "app/features/chat/presentation/folder_screens/chat_folders_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_list_row.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_order.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_screens_sources.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_switch_row.h"
#include "app/features/chat/presentation/folder_views/chat_folder_dialogs.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/folder_views/mutate_chat_folders.h"
#include "app/l10n/chat_folder_screens_strings.h"
#include "app/l10n/chat_folders_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kFoldersArea = u"[ChatFolders]"_s;
constexpr double kFoldersBannerRadius = 26;

// The tinted warning box of the refused set.
class FoldersRejectedBanner : public QWidget {
 public:
  explicit FoldersRejectedBanner(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kFoldersBannerRadius, kFoldersBannerRadius);
    p.fillPath(shape, withOpacity(colors(this).warning, 0.12));
    paintIcon(p, QRectF(16, 16, 24, 24), Icons::warning, 22, colors(this).warning);
  }
};

}  // namespace

ChatFoldersScreen::ChatFoldersScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"chat-folders-screen"_s);
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  QPointer<ChatFoldersScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.folderScreensTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kFoldersArea);
  });

  QScrollArea* scroll = makeTransparentScrollArea(this);
  auto* column = new QWidget;
  setScrollPageWidget(scroll, column);
  auto* body = new QVBoxLayout(column);
  body->setContentsMargins(16, 12, 16, 24);
  body->setSpacing(0);
  buildBanner(column, body);

  body->addWidget(new ChatFolderSectionHeader(s.folderScreensBarHeader(), column));
  body->addSpacing(6);
  list_ = new QWidget(column);
  list_->setObjectName(u"chat-folders-reorderable"_s);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  create_ = new HalvorenFormRow(s.folderScreensCreate(), column);
  create_->setObjectName(u"chat-folders-create-row"_s);
  auto* card = new HalvorenFormCard({list_, create_}, column);
  body->addWidget(card);
  caption_ = new ChatFolderCaption(QString(), ChatFolderCaptionTone::muted, column);
  caption_->setObjectName(u"chat-folders-caption"_s);
  body->addWidget(caption_);
  body->addSpacing(20);
  buildDisplaySection(column, body);
  body->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(scroll, 1);

  const auto renderOnChange = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(chatListViewFoldersProvider, renderOnChange);
  scope_.watch(chatListViewDisplayProvider, renderOnChange);
  scope_.watch(chatFolderScreensRejectionProvider, renderOnChange);
  render();
  foundation::spawn(seed(), kFoldersArea);
}

// Shown while the server refuses the folder set.
void ChatFoldersScreen::buildBanner(QWidget* column, QVBoxLayout* body) {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  banner_ = new FoldersRejectedBanner(column);
  banner_->setObjectName(u"chat-folders-rejected-banner"_s);
  auto* bannerLayout = new QVBoxLayout(banner_);
  bannerLayout->setContentsMargins(52, 14, 18, 14);
  bannerLayout->setSpacing(2);
  auto* bannerTitle = new KitLabel(
      s.folderScreensRejectedTitle(), TextStyles::calloutSemibold,
      [](const QWidget* w) { return colors(w).textPrimary; }, banner_);
  bannerText_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).textSecondary; }, banner_);
  bannerText_->setMaxLines(0);
  bannerLayout->addWidget(bannerTitle);
  bannerLayout->addWidget(bannerText_);
  body->addWidget(banner_);
  body->addSpacing(16);
}

// The compact bar and unread counter switches.
void ChatFoldersScreen::buildDisplaySection(QWidget* column, QVBoxLayout* body) {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  QPointer<ChatFoldersScreen> self(this);
  body->addWidget(new ChatFolderSectionHeader(s.folderScreensDisplayHeader(), column));
  body->addSpacing(6);
  HalvorenFormRow* compactRow = chatFolderSwitchRow(
      s.folderScreensCompact(), u"chat-folders-compact-row"_s, false,
      [self](bool on) {
        if (self)
          foundation::spawn(self->scope_.read(chatFolderScreensOpsProvider).setCompactBar(on), kFoldersArea);
      },
      column);
  HalvorenFormRow* countersRow = chatFolderSwitchRow(
      s.folderScreensCounters(), u"chat-folders-counters-row"_s, true,
      [self](bool on) {
        if (self) {
          foundation::spawn(self->scope_.read(chatFolderScreensOpsProvider).setShowUnreadCounters(on),
                            kFoldersArea);
        }
      },
      column);
  compact_ = chatFolderRowSwitch(compactRow);
  counters_ = chatFolderRowSwitch(countersRow);
  body->addWidget(new HalvorenFormCard({compactRow, countersRow}, column));
  body->addWidget(new ChatFolderCaption(s.folderScreensCompactHint(), ChatFolderCaptionTone::muted, column));
}

ChatFoldersScreen::~ChatFoldersScreen() { lifetime_.end(); }

QCoro::Task<> ChatFoldersScreen::seed() {
  auto alive = lifetime_.token();
  ChatListViewOps ops = scope_.read(chatListViewOpsProvider);
  try {
    if (ops.ensureFoldersSeeded) {
      auto seeding = ops.ensureFoldersSeeded();
      co_await seeding;
    }
  } catch (...) {
  }
  if (!alive) co_return;
  seeding_ = false;
  render();
}

void ChatFoldersScreen::render() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  const foundation::AsyncValue<QList<ChatFolderDef>> folders = scope_.read(chatListViewFoldersProvider);
  const QList<ChatFolderDef> shown = folders.valueOrNull() ? *folders.valueOrNull() : QList<ChatFolderDef>();
  if (shown != folders_ || rows_.isEmpty() != shown.isEmpty()) {
    folders_ = shown;
    renderRows();
  }
  const ChatFolderDisplayPrefs display = scope_.read(chatListViewDisplayProvider);
  compact_->setOn(display.compactBar);
  counters_->setOn(display.showUnreadCounters);
  for (ChatFolderListRow* row : rows_) {
    if (row->folder().kind != ChatFolderKind::systemUnread) continue;
    if (auto* toggle = row->findChild<HalvorenSwitch*>()) toggle->setOn(display.showUnreadFolder);
  }

  const ChatFoldersRejection rejection = scope_.read(chatFolderScreensRejectionProvider);
  banner_->setVisible(rejection != nullptr);
  if (rejection) bannerText_->setText(chatFoldersRejectionText(*rejection, s));

  const int count = int(folders_.size());
  const bool canCreate = count > 0 && count < kMaxFolders;
  QPointer<ChatFoldersScreen> self(this);
  create_->setOnTap(canCreate ? std::function<void()>([self] {
    if (!self) return;
    foundation::spawn(adaptivePush(self->scope_.container(), self, u"/settings/chat-folders/edit"_s),
                      kFoldersArea);
  })
                              : std::function<void()>());
  list_->setVisible(count > 0);
  if (count == 0) {
    caption_->setText(seeding_ ? s.folderScreensSeeding() : s.folderScreensNotLoaded());
    caption_->setTone(seeding_ ? ChatFolderCaptionTone::muted : ChatFolderCaptionTone::warning);
  } else if (count < kMaxFolders) {
    caption_->setText(s.folderScreensHint());
    caption_->setTone(ChatFolderCaptionTone::muted);
  } else {
    caption_->setText(s.folderScreensLimit());
    caption_->setTone(ChatFolderCaptionTone::warning);
  }
}

void ChatFoldersScreen::renderRows() {
  // A drop or a delete may rebuild the rows from inside a handler of the old ones: they leave the tree now
  // and are deleted once that handler has returned.
  for (ChatFolderListRow* old : rows_) {
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  rows_.clear();
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  const ChatFoldersStrings names = ChatFoldersStrings::of(this);
  QPointer<ChatFoldersScreen> self(this);
  for (int i = 0; i < folders_.size(); ++i) {
    const ChatFolderDef& folder = folders_.at(i);
    auto* row = new ChatFolderListRow(folder, chatFolderRowLabel(folder, names), list_);
    row->setDivider(i + 1 < folders_.size());
    switch (folder.kind) {
      case ChatFolderKind::systemAll:
        row->setTrailingText(s.folderScreensAlwaysFirst(), u"chat-folders-always-first"_s);
        break;
      case ChatFolderKind::systemUnread:
        row->addSwitch(scope_.read(chatListViewDisplayProvider).showUnreadFolder, [self](bool on) {
          if (self) self->setUnreadFolderShown(on);
        });
        break;
      case ChatFolderKind::custom:
        row->addCustomActions(
            s.folderScreensDelete(),
            [self, folder] {
              if (self) foundation::spawn(self->deleteFolder(folder), kFoldersArea);
            },
            [self, i](int y) {
              if (self) self->dragStarted(i, y);
            },
            [self](int y) {
              if (self) self->dragMoved(y);
            },
            [self](int y) {
              if (self) self->dragEnded(y);
            });
        row->setOnTap([self, id = folder.id] {
          if (!self) return;
          foundation::spawn(
              adaptivePush(self->scope_.container(), self, AppRoutes::settingsChatFolderEditPath(id)),
              kFoldersArea);
        });
        break;
    }
    listLayout_->addWidget(row);
    rows_.append(row);
  }
}

void ChatFoldersScreen::setUnreadFolderShown(bool shown) {
  foundation::spawn(scope_.read(chatFolderScreensOpsProvider).setShowUnreadFolder(shown), kFoldersArea);
  if (shown) return;
  if (scope_.read(chatListViewSelectedFolderProvider).kind != ChatFolderKind::systemUnread) return;
  const auto all = std::find_if(folders_.cbegin(), folders_.cend(),
                                [](const ChatFolderDef& f) { return f.kind == ChatFolderKind::systemAll; });
  ChatListViewOps ops = scope_.read(chatListViewOpsProvider);
  if (ops.selectFolder) ops.selectFolder(all != folders_.cend() ? *all : builtInAllChatsFolder());
}

QCoro::Task<> ChatFoldersScreen::deleteFolder(ChatFolderDef folder) {
  auto alive = lifetime_.token();
  const bool confirmed = co_await confirmChatFolderDelete(this, folder);
  if (!confirmed || !alive) co_return;
  ChatListViewOps ops = scope_.read(chatListViewOpsProvider);
  ChatFoldersChange change = [ops, id = folder.id] { return ops.deleteFolder(id); };
  co_await mutateChatFolders(this, change);
}

void ChatFoldersScreen::dropRow(int from, int to) {
  const QList<QString> ids = orderedChatFolderIds(folders_, from, to);
  QList<QString> current;
  for (const ChatFolderDef& f : folders_) current.append(f.id);
  if (ids == current) return;
  foundation::spawn(runReorder(ids), kFoldersArea);
}

QCoro::Task<> ChatFoldersScreen::runReorder(QList<QString> ids) {
  ChatFolderScreensOps ops = scope_.read(chatFolderScreensOpsProvider);
  ChatFoldersChange change = [ops, ids] { return ops.reorder(ids); };
  co_await mutateChatFolders(this, change);
}

void ChatFoldersScreen::dragStarted(int index, int) {
  dragFrom_ = index;
  if (index >= 0 && index < rows_.size()) rows_.at(index)->setHighlighted(true);
}

void ChatFoldersScreen::dragMoved(int globalY) {
  const int slot = dropIndexAt(globalY);
  for (int i = 0; i < rows_.size(); ++i) rows_.at(i)->setHighlighted(i == dragFrom_ || i == slot);
}

void ChatFoldersScreen::dragEnded(int globalY) {
  const int from = dragFrom_;
  dragFrom_ = -1;
  for (ChatFolderListRow* row : rows_) row->setHighlighted(false);
  if (from < 0) return;
  dropRow(from, dropIndexAt(globalY));
}

int ChatFoldersScreen::dropIndexAt(int globalY) const {
  // The slot before the first row whose middle lies below the pointer.
  int slot = 0;
  for (ChatFolderListRow* row : rows_) {
    const int middle = row->mapToGlobal(QPoint(0, row->height() / 2)).y();
    if (globalY > middle) ++slot;
  }
  return slot;
}

void ChatFoldersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
