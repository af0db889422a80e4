#include "app/features/chat/presentation/archive/chat_archive_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/presentation/archive/archive_sources.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/open/chat_args_for_row.h"
#include "app/features/chat/presentation/open/chat_scope_sources.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArchiveArea = u"[Archive]"_s;
constexpr double kArchiveLoadAhead = 600;

QWidget* archiveCentred(QWidget* content, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addStretch(1);
  layout->addWidget(content);
  layout->addStretch(2);
  return box;
}

KitLabel* archiveText(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setAlignment(Qt::AlignHCenter);
  label->setMaxLines(0);
  return label;
}

QCoro::Task<> refreshArchive(ArchivedChatsOps ops) {
  if (ops.refresh) co_await ops.refresh();
}

}  // namespace

ChatArchiveScreen::ChatArchiveScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"chats-archive"_s);
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ChatArchiveScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.chatArchiveTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kArchiveArea);
  });

  stack_ = new QStackedWidget(this);
  auto* spinner = new Spinner;
  spinner->setFixedSize(24, 24);
  loading_ = archiveCentred(spinner, stack_);
  loading_->setObjectName(u"chats-archive-loading"_s);
  error_ = archiveCentred(archiveText(s.chatArchiveLoadFailed(), nullptr), stack_);
  error_->setObjectName(u"chats-archive-error"_s);

  auto* emptyColumn = new QWidget;
  auto* emptyLayout = new QVBoxLayout(emptyColumn);
  emptyLayout->setContentsMargins(0, 0, 0, 0);
  emptyLayout->addWidget(archiveText(s.chatArchiveEmpty(), emptyColumn));
  auto* showAll = new KitTextButton(emptyColumn);
  showAll->setObjectName(u"archive-scope-show-all"_s);
  showAll->setText(s.chatArchiveShowAll());
  showAll->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  showAll->setOnTap([self] {
    if (self) foundation::spawn(self->scope_.read(chatsScopeChoiceProvider)(ListScope::all), kArchiveArea);
  });
  showAll_ = showAll;
  emptyLayout->addWidget(showAll_, 0, Qt::AlignHCenter);
  empty_ = archiveCentred(emptyColumn, stack_);
  empty_->setObjectName(u"chats-archive-empty"_s);

  rows_ = new ChatListRowsView(container, stack_);
  rows_->setOnTap([self](const ChatListItem& row) {
    if (self) self->openRow(row);
  });
  rows_->setActionsFor([self](const ChatListItem& row) {
    ChatRowActions actions;
    if (!self) return actions;
    foundation::ProviderContainer* c = &self->scope_.container();
    const qint64 id = row.id;
    actions.onMuteChanged = [c, id](bool muted) {
      return c->read(archivedChatsOpsProvider).setMuted(id, muted);
    };
    // Every row here is archived: the toggle always takes it out.
    actions.onArchivedChanged = [c, id](bool) { return c->read(archivedChatsOpsProvider).unarchive(id); };
    actions.onDelete = [c, id] { return c->read(archivedChatsOpsProvider).deleteChat(id); };
    return actions;
  });
  connect(rows_->listView(), &VirtualListView::scrolled, this, [self] {
    if (self) self->onScrolled();
  });

  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(rows_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &container;
  pull->setOnRefresh([c] { return refreshArchive(c->read(archivedChatsOpsProvider)); });
  layout->addWidget(pull, 1);

  const auto renderOnChange = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(archivedChatsViewProvider, renderOnChange);
  scope_.watch(chatsScopeFilterAvailableProvider, renderOnChange);
  scope_.watch(chatsScopeProvider, renderOnChange);
}

void ChatArchiveScreen::render() {
  const foundation::AsyncValue<QList<ChatListItem>> rows = scope_.read(archivedChatsViewProvider);
  if (!rows.hasValue()) {
    stack_->setCurrentWidget(rows.hasError() && !rows.isLoading() ? error_ : loading_);
    return;
  }
  if (rows.valueOrNull()->isEmpty()) {
    showAll_->setVisible(scope_.read(chatsScopeFilterAvailableProvider) &&
                         scope_.read(chatsScopeProvider) == ListScope::activeWorkspace);
    stack_->setCurrentWidget(empty_);
    return;
  }
  rows_->setItems(*rows.valueOrNull(), scope_.read(foundation::clockProvider)->now());
  stack_->setCurrentWidget(rows_);
}

void ChatArchiveScreen::openRow(const ChatListItem& row) {
  // The same arguments as the chats tab: a saved, service or broadcast chat keeps its kind here too.
  foundation::spawn(openChatThread(&scope_.container(), this, chatArgsForRow(row), ChatOpenMode::push),
                    kArchiveArea);
}

void ChatArchiveScreen::onScrolled() {
  VirtualListView* list = rows_->listView();
  if (list->maxScrollOffset() <= 0) return;
  if (list->scrollOffset() >= list->maxScrollOffset() - kArchiveLoadAhead) {
    foundation::spawn(scope_.read(archivedChatsOpsProvider).loadMore(), kArchiveArea);
  }
}

void ChatArchiveScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
