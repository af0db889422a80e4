#include "app/features/chat/presentation/tab/chats_screen.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/chat/application/folder_state/chat_folder_top_up.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/folder_views/chat_folders_bar.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/forward/chat_target_contacts_section.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/open/chat_scope_sources.h"
#include "app/features/chat/presentation/tab/chats_screen_support.h"
#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/chat_list_rows_strings.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kChatsNewChatGlyph = 0xE3B4;      // pencil-simple
constexpr char32_t kChatsScopeGlyph = 0xE266;        // funnel
constexpr char32_t kChatsArchiveGlyph = 0xE00C;      // archive
constexpr char32_t kChatsIntrosGlyph = 0xE582;       // handshake
constexpr char32_t kChatsOtherSpacesGlyph = 0xE288;  // globe
constexpr double kChatsRowPitch = 56;
constexpr double kChatsLoadAhead = 600;
// Under the found chats the contacts take at most about four rows; alone they take the list's height.
constexpr int kChatsContactsMaxHeight = 300;

QCoro::Task<ChatMembershipOutcome> archiveAndRefresh(foundation::ProviderContainer* c, qint64 chatId) {
  const ChatsTabOps ops = c->read(chatsTabOpsProvider);
  const ChatMembershipOutcome outcome = co_await ops.archive(chatId);
  if (outcome == ChatMembershipOutcome::success) co_await ops.refreshArchive();
  co_return outcome;
}

}  // namespace

const QString kChatsTabArea = u"[ChatsTab]"_s;

ChatsScreen::ChatsScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      searchScope_(container, this),
      search_(this),
      loading_([this] { return buildLoadingPage(); }),
      error_([this] { return buildErrorPage(); }),
      emptyPage_([this] { return buildEmptyPage(); }),
      contacts_([this] { return buildContactsSection(); }),
      topUpRow_([this] { return buildTopUpRow(); }) {
  setObjectName(u"chats-screen"_s);
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ChatsScreen> self(this);
  QWidget* searchBar = buildTopBar();
  auto* searchRow = new ListSearchRow(&search_, s.chatTabSearchHint(), this);
  searchRow->setObjectName(u"chat-row-header-search"_s);
  entriesBox_ = new QWidget(this);
  entriesLayout_ = new QVBoxLayout(entriesBox_);
  entriesLayout_->setContentsMargins(0, 0, 0, 0);
  entriesLayout_->setSpacing(0);

  // The list alone is made now; the loading, error and empty pages join the stack when first shown.
  stack_ = new QStackedWidget(this);
  buildListPage();
  stack_->addWidget(listPage_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(searchBar);
  layout->addWidget(searchRow);
  bannerSlot_ = new QVBoxLayout;
  bannerSlot_->setContentsMargins(16, 0, 16, 0);
  layout->addLayout(bannerSlot_);
  layout->addWidget(entriesBox_);
  // Pulling the body or F5 anywhere on the tab refreshes the list.
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &scope_.container();
  pull->setOnRefresh([c] { return c->read(chatsTabOpsProvider).refresh(); });
  layout->addWidget(pull, 1);
  connect(&search_, &ListSearchController::changed, this, [self] {
    if (!self) return;
    self->scope_.read(chatsTabOpsProvider).noteSearchActive(!self->search_.query().trimmed().isEmpty());
    self->watchServerSearch();
    self->rebuild();
  });

  const auto rebuildOnChange = [self](const auto&) {
    if (self) self->rebuild();
  };
  scope_.watch(chatListViewRowsProvider, rebuildOnChange);
  scope_.watch(chatListViewSelectedFolderProvider, rebuildOnChange);
  scope_.watch(chatFolderTopUpProvider, rebuildOnChange);
  scope_.watch(chatsTabArchivedCountProvider, rebuildOnChange);
  scope_.watch(chatsTabIntroRequestsCountProvider, rebuildOnChange);
  scope_.watch(chatsScopeFilterAvailableProvider, rebuildOnChange);
  scope_.watch(chatsScopeProvider, rebuildOnChange);
  scope_.watch(chatsOtherWorkspacesUnreadProvider, rebuildOnChange);
  scope_.watch(chatListBlockedUserIdsProvider, rebuildOnChange);
  scope_.watch(chatTargetContactsProvider, rebuildOnChange);
  scope_.watch(isGuestInActiveWorkspaceProvider, rebuildOnChange);
  scope_.watch(activeWorkspaceIdProvider, rebuildOnChange);
  rebuild();

  // After the first frame: the list starts without a search and refreshes quietly.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    const ChatsTabOps ops = self->scope_.read(chatsTabOpsProvider);
    ops.noteSearchActive(false);
    foundation::spawn(ops.silentRefresh(), kChatsTabArea);
  });
}

QWidget* ChatsScreen::buildLoadingPage() {
  QWidget* page = chatsTabSpinnerBox(24, QString(), stack_);
  page->setObjectName(u"chats-loading"_s);
  stack_->addWidget(page);
  return page;
}

QWidget* ChatsScreen::buildErrorPage() {
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ChatsScreen> self(this);
  auto* page = new QWidget(stack_);
  page->setObjectName(u"chats-error"_s);
  auto* errorLayout = new QVBoxLayout(page);
  errorLayout->addStretch(1);
  errorText_ = new KitLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return colors(w).error; }, page);
  errorText_->setAlignment(Qt::AlignHCenter);
  errorLayout->addWidget(errorText_);
  errorLayout->addSpacing(12);
  auto* retry = new KitTextButton(page);
  retry->setObjectName(u"chats-retry"_s);
  retry->setText(s.chatTabRetry());
  retry->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  retry->setOnTap([self] {
    if (self) foundation::spawn(self->scope_.read(chatsTabOpsProvider).refresh(), kChatsTabArea);
  });
  errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
  errorLayout->addStretch(2);
  stack_->addWidget(page);
  return page;
}

QWidget* ChatsScreen::buildEmptyPage() {
  auto* page = new QWidget(stack_);
  emptyLayout_ = new QVBoxLayout(page);
  emptyLayout_->setContentsMargins(16, 24, 16, 24);
  stack_->addWidget(page);
  return page;
}

void ChatsScreen::buildListPage() {
  QPointer<ChatsScreen> self(this);
  listPage_ = new QWidget(stack_);
  listLayout_ = new QVBoxLayout(listPage_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  rows_ = new ChatListRowsView(scope_.container(), listPage_);
  rows_->setWatchesPresence(true);
  rows_->setOnTap([self](const ChatListItem& row) {
    if (self) self->openChat(row);
  });
  rows_->setActionsFor([self](const ChatListItem& row) {
    ChatRowActions actions;
    if (!self) return actions;
    foundation::ProviderContainer* c = &self->scope_.container();
    const qint64 id = row.id;
    actions.onMuteChanged = [c, id](bool on) { return c->read(chatsTabOpsProvider).setMuted(id, on); };
    actions.onPinnedChanged = [c, id](bool on) { return c->read(chatsTabOpsProvider).setPinned(id, on); };
    actions.onArchivedChanged = [c, id](bool) { return archiveAndRefresh(c, id); };
    actions.onDelete = [c, id] { return c->read(chatsTabOpsProvider).deleteChat(id); };
    return actions;
  });
  search_.setScrollController(rows_->listView());
  connect(rows_->listView(), &VirtualListView::scrolled, this, [this] { onScrolled(); });
  listLayout_->addWidget(rows_, 1);
  // The contacts section comes under the rows, the top-up row under the stretch, when first shown.
  listLayout_->addStretch(0);
}

ChatTargetContactsSection* ChatsScreen::buildContactsSection() {
  QPointer<ChatsScreen> self(this);
  auto* section = new ChatTargetContactsSection(u"chats-contact-"_s, u"chats-contacts-header"_s,
                                                kChatsContactsMaxHeight, listPage_);
  section->setOnTap([self](const Contact& contact) {
    if (self) foundation::spawn(self->openContact(contact), kChatsTabArea);
  });
  listLayout_->insertWidget(listLayout_->indexOf(rows_) + 1, section);
  return section;
}

QWidget* ChatsScreen::buildTopUpRow() {
  QWidget* row = chatsTabSpinnerBox(16, ChatTabStrings::of(this).chatTabLookingFurther(), listPage_);
  row->setObjectName(u"chats-folder-topping-up"_s);
  listLayout_->addWidget(row);
  return row;
}

QWidget* ChatsScreen::buildTopBar() {
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ChatsScreen> self(this);
  topBar_ = new HalvorenTopBar(s.chatTabTitle());
  scopeButton_ = new GlassIconButton(kChatsScopeGlyph, s.chatTabScopeOff());
  scopeButton_->setObjectName(u"chats-scope-filter"_s);
  scopeButton_->setSizes(44, 24);
  scopeButton_->setOnTap([self] {
    if (!self) return;
    const ListScope now = self->scope_.read(chatsScopeProvider);
    const ListScope next = now == ListScope::all ? ListScope::activeWorkspace : ListScope::all;
    foundation::spawn(self->scope_.read(chatsScopeChoiceProvider)(next), kChatsTabArea);
  });
  topBar_->setLeading(scopeButton_);
  newChat_ = new GlassIconButton(kChatsNewChatGlyph, s.chatTabNewChat());
  newChat_->setObjectName(u"chats-new-chat"_s);
  newChat_->setSizes(44, 24);
  newChat_->setOnTap([self] {
    if (self) foundation::spawn(self->compose(), kChatsTabArea);
  });
  topBar_->setTrailing(newChat_);
  topBar_->setBottom(new ChatFoldersBar(scope_.container()));
  return new ListSearchTopBar(&search_, s.chatTabSearchHint(), s.chatTabCancel(), topBar_, this);
}

ChatsScreen::~ChatsScreen() = default;

void ChatsScreen::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active) {
    foundation::spawn(scope_.read(chatsTabOpsProvider).silentRefresh(), kChatsTabArea);
  } else {
    search_.cancel();
  }
}

void ChatsScreen::setCanCompose(bool canCompose) {
  if (canCompose == canCompose_) return;
  canCompose_ = canCompose;
  rebuild();
}

void ChatsScreen::setOnSelect(std::function<void(const ChatArgs&)> onSelect) {
  onSelect_ = std::move(onSelect);
}

void ChatsScreen::setSelectedChatId(std::optional<qint64> chatId) {
  selectedChatId_ = chatId;
  rows_->setSelectedChat(chatId);
}

void ChatsScreen::setBanner(QWidget* banner) {
  if (!banner) return;
  banner->setParent(this);
  bannerSlot_->addWidget(banner);
}

QString ChatsScreen::errorMessage(std::exception_ptr error) const {
  const ChatTabStrings s = ChatTabStrings::of(this);
  try {
    if (error) std::rethrow_exception(error);
  } catch (const ChatException& e) {
    if (e.reason() == ChatErrorReason::unauthorized) return s.chatTabSessionExpired();
    if (e.message() && !e.message()->isEmpty()) return *e.message();
  } catch (...) {
  }
  return s.chatTabLoadFailed();
}

void ChatsScreen::watchServerSearch() {
  const QString query = search_.query().trimmed();
  if (query == watchedQuery_) return;
  watchedQuery_ = query;
  searchScope_.clear();
  serverHits_.reset();
  if (query.isEmpty()) return;
  QPointer<ChatsScreen> self(this);
  searchScope_.watch(chatsTabServerSearchProvider(query),
                     [self](const foundation::AsyncValue<QList<ChatListItem>>& hits) {
                       if (!self) return;
                       if (hits.hasValue()) {
                         self->serverHits_ = *hits.valueOrNull();
                       } else if (hits.hasError()) {
                         self->serverHits_ = QList<ChatListItem>();  // the local matches stay
                       } else {
                         self->serverHits_.reset();
                       }
                       self->rebuild();
                     });
}

void ChatsScreen::updateChrome() {
  const ChatTabStrings s = ChatTabStrings::of(this);
  const bool available = scope_.read(chatsScopeFilterAvailableProvider);
  const bool filterOn = available && scope_.read(chatsScopeProvider) == ListScope::activeWorkspace;
  scopeButton_->setVisible(available);
  scopeButton_->setDot(filterOn);
  // Named by what it filters now, so that its press is heard as the filter chosen on the button that has the
  // keyboard; renamed only on a change, as the chrome is set again at every rebuild of the list.
  const QString said = filterOn ? s.chatTabScopeOn() : s.chatTabScopeOff();
  if (scopeButton_->accessibleName() != said) scopeButton_->setAccessibleName(said);
  scopeButton_->setToolTip(said);
  newChat_->setVisible(canCompose_);
}

void ChatsScreen::rebuild() {
  updateChrome();
  const foundation::AsyncValue<ChatRows> rows = scope_.read(chatListViewRowsProvider);
  if (rows.hasError() && !rows.isLoading()) {
    QWidget* page = error_.get();
    errorText_->setText(errorMessage(rows.error()));
    stack_->setCurrentWidget(page);
    entriesBox_->hide();
    noteContentShown();
    return;
  }
  if (!rows.hasValue()) {
    stack_->setCurrentWidget(loading_.get());
    entriesBox_->hide();
    return;
  }
  const ChatListRowsStrings rs = ChatListRowsStrings::of(this);
  ChatsTabInputs in;
  in.rows = *rows.valueOrNull();
  in.query = search_.query();
  in.serverHits = serverHits_;
  in.folder = scope_.read(chatListViewSelectedFolderProvider);
  in.topUp = scope_.read(chatFolderTopUpProvider);
  in.blockedUserIds = scope_.read(chatListBlockedUserIdsProvider);
  in.archivedCount = scope_.read(chatsTabArchivedCountProvider);
  in.introRequestsCount = scope_.read(chatsTabIntroRequestsCountProvider);
  in.scopeFilterOn = scope_.read(chatsScopeFilterAvailableProvider) &&
                     scope_.read(chatsScopeProvider) == ListScope::activeWorkspace;
  in.savedTitle = rs.chatRowSavedMessages();
  in.serviceTitle = rs.chatRowServiceTitle();
  in.canStartChats = canCompose_ && !scope_.read(isGuestInActiveWorkspaceProvider);
  in.activeWorkspaceId = scope_.read(activeWorkspaceIdProvider);
  const foundation::AsyncValue<QList<Contact>> contacts = scope_.read(chatTargetContactsProvider);
  if (const QList<Contact>* book = contacts.valueOrNull()) in.contacts = *book;
  const ChatsTabView next = chatsTabView(in);
  const bool entriesChanged = next.entries != view_.entries;
  view_ = next;
  const auto counts = std::make_tuple(scope_.read(chatsOtherWorkspacesUnreadProvider), in.introRequestsCount,
                                      in.archivedCount);
  const bool countsChanged = counts != entryCounts_;
  entryCounts_ = counts;
  if (entriesChanged || countsChanged || entriesLayout_->isEmpty()) rebuildEntries();
  entriesBox_->setVisible(!view_.entries.isEmpty());
  topUpRow_.setVisible(view_.showTopUpRow);
  if (view_.layout == ChatsTabLayout::list) {
    const ChatRows shownChats = view_.titleMatches + view_.contentMatches;
    rows_->setItems(shownChats, scope_.read(foundation::clockProvider)->now());
    rows_->setSelectedChat(selectedChatId_);
    rows_->setVisible(!shownChats.isEmpty() || view_.contacts.isEmpty());
    // With contacts under them the chats take only the rows they have, so the contacts follow at once.
    rows_->setMaximumHeight(view_.contacts.isEmpty()
                                ? QWIDGETSIZE_MAX
                                : static_cast<int>(std::ceil(shownChats.size() * ChatListRows::kRowHeight)));
    if (ChatTargetContactsSection* section = view_.contacts.isEmpty() ? contacts_.built() : contacts_.get())
      section->setContacts(view_.contacts, ChatTabStrings::of(this).chatTabContacts(), !shownChats.isEmpty());
    stack_->setCurrentWidget(listPage_);
    shownEmpty_.reset();
  } else {
    QWidget* page = emptyPage_.get();
    rebuildEmpty();
    stack_->setCurrentWidget(page);
  }
  noteContentShown();
}

void ChatsScreen::setOnFirstContent(std::function<void()> onShown) {
  onFirstContent_ = std::move(onShown);
  if (contentShown_) noteContentShown();
}

void ChatsScreen::noteContentShown() {
  contentShown_ = true;
  if (!onFirstContent_) return;
  // On a later turn, once the rest of this change has settled; the shell draws the frame before it builds more.
  firstContentTimer_ = scope_.read(foundation::clockProvider)
                           ->singleShot(foundation::Duration(0), std::exchange(onFirstContent_, {}));
}

void ChatsScreen::rebuildEntries() {
  // The rows come with the list's first answer and again with each count, after the window and the chat
  // beside the list were built: they take their place over the list in the Tab order, and the keyboard on
  // one stays on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(entriesLayout_);
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ChatsScreen> self(this);
  for (ChatsTabEntry entry : view_.entries) {
    ChatsTabEntryRow* row = nullptr;
    switch (entry) {
      case ChatsTabEntry::otherWorkspaces: {
        const std::optional<int> unread = scope_.read(chatsOtherWorkspacesUnreadProvider);
        row = new ChatsTabEntryRow(
            kChatsOtherSpacesGlyph,
            unread && *unread >= 1 ? s.chatTabOtherSpacesCount(*unread) : s.chatTabOtherSpaces(),
            entriesBox_);
        row->setObjectName(u"chats-other-workspaces"_s);
        row->setOnTap([self] {
          if (self) self->scope_.read(chatsWorkspaceSwitcherProvider)(self);
        });
        break;
      }
      case ChatsTabEntry::introRequests:
        row = new ChatsTabEntryRow(kChatsIntrosGlyph, s.chatTabIntroRequests(), entriesBox_);
        row->setObjectName(u"chats-intro-requests-entry"_s);
        row->setCount(scope_.read(chatsTabIntroRequestsCountProvider), ChatsTabEntryRow::CountStyle::pill);
        row->setOnTap([self] {
          if (!self) return;
          QCoro::Task<std::any> pushed = adaptivePush(self->scope_.container(), self, u"/contact-intros"_s);
          foundation::spawn(chatsTabAwaitPush(std::move(pushed)), kChatsTabArea);
        });
        break;
      case ChatsTabEntry::archive:
        row = new ChatsTabEntryRow(kChatsArchiveGlyph, s.chatTabArchive(), entriesBox_);
        row->setObjectName(u"chats-archive-entry"_s);
        row->setCount(scope_.read(chatsTabArchivedCountProvider), ChatsTabEntryRow::CountStyle::text);
        row->setOnTap([self] {
          if (self) foundation::spawn(self->openArchive(), kChatsTabArea);
        });
        break;
    }
    if (row) entriesLayout_->addWidget(row);
  }
  rebuilt.placeLaidOut(entriesLayout_);
  rebuilt.handBack(entriesBox_);
  rebuilt.drop();
}

void ChatsScreen::onScrolled() {
  VirtualListView* list = rows_->listView();
  if (list->maxScrollOffset() <= 0) return;
  if (list->scrollOffset() >= list->maxScrollOffset() - kChatsLoadAhead) {
    foundation::spawn(scope_.read(chatsTabOpsProvider).loadMore(), kChatsTabArea);
  }
}

void ChatsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scope_.read(chatsTabOpsProvider).noteRowCapacity(static_cast<int>(height() / kChatsRowPitch));
}

void ChatsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
