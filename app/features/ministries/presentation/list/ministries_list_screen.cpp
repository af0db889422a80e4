#include "app/features/ministries/presentation/list/ministries_list_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/teams/panes/team_list_frame.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/features/ministries/application/directory/ministries_directory_controller.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/domain/ministries_directory_exception.h"
#include "app/features/ministries/presentation/list/ministries_list_rules.h"
#include "app/features/ministries/presentation/list/ministries_top_bar.h"
#include "app/features/ministries/presentation/list/ministry_list_rows.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"
#include "app/features/ministries/presentation/widgets/ministry_list_tile.h"
#include "app/l10n/ministries_list_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[Ministries]"_s;
constexpr int kInset = 16;

// The ministries module icon at 48 px, in the tertiary colour.
class ModuleIcon : public QWidget {
 public:
  explicit ModuleIcon(QWidget* parent) : QWidget(parent) { setFixedSize(48, 48); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), MinistriesGlyphs::module, 48, kitColors(this).labelTertiary);
  }
};

QString directoryErrorText(const std::exception_ptr& error, const MinistriesListStrings& s) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const MinistriesDirectoryException& e) {
    if (e.reason() == MinistriesDirectoryErrorReason::noWorkspace)
      return s.ministriesListDirectoryNoWorkspace();
    if (e.reason() == MinistriesDirectoryErrorReason::moduleDisabled)
      return s.ministriesListDirectoryModuleDisabled();
  } catch (...) {
  }
  return s.ministriesListDirectoryFailed();
}

}  // namespace

class MinistriesListScreen::Impl {
 public:
  Impl(MinistriesListScreen* screen, foundation::ProviderContainer& container, MinistriesListScreenHost host);
  ~Impl();

  void buildList();
  void buildFooter();
  void buildEmpty();
  void watchSources();
  void render();
  void renderBar();
  void renderEmpty(bool canCreate);
  std::function<void()> createAction();
  void onRowClicked(const QString& key, const QString& part);
  void showActionMenu(const QString& rowKey, const ActionMenuAnchor& at);
  void openCard(const api::MinistryDirectoryCard& card);
  void loadMore();
  void retryDirectory();

  MinistriesListScreen* q;
  foundation::ConsumerScope scope;
  MinistriesListScreenHost host_;
  QList<Ministry> ministries_;
  std::optional<foundation::AsyncValue<MinistriesDirectoryData>> directory_;
  SyncStatus syncStatus_;
  bool canManage_ = false;
  bool active_ = false;
  std::optional<qint64> selectedMinistry_;
  std::optional<qint64> selectedCard_;

  ListSearchController search_;
  MinistriesTopBar* topBar_ = nullptr;
  QWidget* searchRowBox_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* page_ = nullptr;
  VirtualListView* list_ = nullptr;
  MinistryListRows* rows_ = nullptr;
  ListSwipe* swipe_ = nullptr;
  ListKeyFocus* keys_ = nullptr;
  QWidget* footer_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* errorBox_ = nullptr;
  KitLabel* errorText_ = nullptr;
  KitTextButton* retry_ = nullptr;
  KitLabel* partialHint_ = nullptr;
  SecondaryButton* loadMore_ = nullptr;
  ListSearchEmpty* nothingFound_ = nullptr;
  QWidget* empty_ = nullptr;
  KitLabel* emptyText_ = nullptr;
  PrimaryButton* emptyCreate_ = nullptr;
  bool built_ = false;
};

MinistriesListScreen::Impl::Impl(MinistriesListScreen* screen, foundation::ProviderContainer& container,
                                 MinistriesListScreenHost host)
    : q(screen), scope(container, screen), host_(std::move(host)) {
  const MinistriesListStrings s = MinistriesListStrings::of(q);
  topBar_ = new MinistriesTopBar(q);
  auto* searchBar =
      new ListSearchTopBar(&search_, s.ministriesListSearchHint(), s.ministriesListCancel(), topBar_, q);
  searchRowBox_ = teamSearchRow(q, &search_, s.ministriesListSearchHint(), u"ministries"_s, kInset, 0);

  stack_ = new QStackedWidget(q);
  page_ = new QWidget(stack_);
  auto* pageColumn = new QVBoxLayout(page_);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(0);
  buildList();
  pageColumn->addWidget(list_, 1);
  buildFooter();
  pageColumn->addWidget(footer_);

  nothingFound_ = new ListSearchEmpty(s.ministriesListNothingFound(), 24, stack_);
  nothingFound_->setObjectName(u"ministries-nothing-found"_s);
  buildEmpty();

  for (QWidget* w : {page_, static_cast<QWidget*>(nothingFound_), empty_}) stack_->addWidget(w);

  foundation::ProviderContainer* pullContainer = &scope.container();
  buildTeamListFrame(q, scope.container(),
                     {.searchBar = searchBar,
                      .searchRow = searchRowBox_,
                      .stack = stack_,
                      .search = &search_,
                      .list = list_,
                      .slot = HomeScrollSlot::ministries,
                      .refresh = [pullContainer] { return MinistriesListScreen::refresh(pullContainer); }});

  watchSources();
  built_ = true;
  render();
}

// The list of ministries, its rows' swipe panes, and what a click and a context menu on a row do.
void MinistriesListScreen::Impl::buildList() {
  list_ = new VirtualListView(page_);
  list_->setObjectName(u"ministries-list"_s);
  list_->setPadding(QMarginsF(0, 0, 0, 16));
  list_->setPreloadDistance(MinistryListTile::kMinHeight * 6);
  rows_ = new MinistryListRows(q);
  list_->setModel(rows_);
  swipe_ =
      new ListSwipe(list_, [this](const QString& key, double width) { return rows_->paneWidth(key, width); });
  rows_->setSwipe(swipe_);
  QObject::connect(swipe_, &ListSwipe::changed, rows_, &ListRowModel::repaintRequested);
  // An open pane belongs to the row that was under the pointer: scrolling closes it.
  QObject::connect(list_, &VirtualListView::scrolled, swipe_, [this](double) {
    if (!swipe_->openKey().isEmpty()) swipe_->close();
  });
  QObject::connect(list_, &VirtualListView::rowClicked, q,
                   [this](const QString& key, const QString& part) { onRowClicked(key, part); });
  QObject::connect(list_, &VirtualListView::rowContextMenuRequested, q,
                   [this](const QString& key, const QString&, QPoint globalPos) {
                     showActionMenu(key, ActionMenuAnchor::pointer(globalPos));
                   });
  keys_ = new ListKeyFocus(list_, {.takesFocus =
                                       [this](int i) {
                                         const QString key = rows_->rowKey(i);
                                         return rows_->ministryOfKey(key) || rows_->cardOfKey(key);
                                       },
                                   .activate = [this](const QString& key) { onRowClicked(key, {}); },
                                   .menu = [this](const QString& key) { q->showActionMenu(key); }});
}

// Under the list: the directory's loading ring, its error with Retry, the partial search hint and "Show more".
void MinistriesListScreen::Impl::buildFooter() {
  const MinistriesListStrings s = MinistriesListStrings::of(q);
  footer_ = new QWidget(page_);
  auto* footerColumn = new QVBoxLayout(footer_);
  footerColumn->setContentsMargins(kInset, 0, kInset, kInset);
  footerColumn->setSpacing(12);
  loading_ = new QWidget(footer_);
  loading_->setObjectName(u"ministries-directory-loading"_s);
  auto* loadingRow = new QVBoxLayout(loading_);
  loadingRow->setContentsMargins(0, 16, 0, 16);
  loadingRow->addWidget(new Spinner(loading_), 0, Qt::AlignHCenter);
  footerColumn->addWidget(loading_);
  errorBox_ = new QWidget(footer_);
  auto* errorColumn = new QVBoxLayout(errorBox_);
  errorColumn->setContentsMargins(0, 12, 0, 12);
  errorColumn->setSpacing(8);
  errorText_ = new KitLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      errorBox_);
  errorText_->setObjectName(u"ministries-directory-error"_s);
  errorText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  errorText_->setMaxLines(3);
  errorColumn->addWidget(errorText_);
  retry_ = new KitTextButton(errorBox_);
  retry_->setObjectName(u"ministries-directory-error-retry"_s);
  retry_->setText(s.ministriesListRetry());
  retry_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  retry_->setOnTap([this] { retryDirectory(); });
  errorColumn->addWidget(retry_, 0, Qt::AlignHCenter);
  footerColumn->addWidget(errorBox_);
  partialHint_ = teamPartialSearchHint(footer_, u"ministries"_s);
  footerColumn->addWidget(partialHint_);
  loadMore_ = new SecondaryButton(s.ministriesListShowMore(), footer_);
  loadMore_->setObjectName(u"ministries-directory-load-more"_s);
  loadMore_->setOnPressed([this] { loadMore(); });
  footerColumn->addWidget(loadMore_);
}

// No ministry yet: the module's icon, the title, the text render() fills, and Create.
void MinistriesListScreen::Impl::buildEmpty() {
  const MinistriesListStrings s = MinistriesListStrings::of(q);
  empty_ = new QWidget(stack_);
  empty_->setObjectName(u"ministries-empty"_s);
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->setContentsMargins(kInset, 24, kInset, kInset);
  emptyColumn->setSpacing(12);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(new ModuleIcon(empty_), 0, Qt::AlignHCenter);
  auto* emptyTitle = new KitLabel(
      s.ministriesListEmptyTitle(), TextStyles::title,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, empty_);
  emptyTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  emptyColumn->addWidget(emptyTitle);
  emptyText_ = new KitLabel(
      QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, empty_);
  emptyText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  emptyText_->setMaxLines(4);
  emptyColumn->addWidget(emptyText_);
  emptyCreate_ = new PrimaryButton(s.ministriesListCreate(), empty_);
  emptyCreate_->setObjectName(u"ministries-empty-create"_s);
  emptyColumn->addWidget(emptyCreate_, 0, Qt::AlignHCenter);
  emptyColumn->addStretch(2);
}

void MinistriesListScreen::Impl::watchSources() {
  QObject::connect(&search_, &ListSearchController::changed, q, [this] { render(); });
  scope.watch(canManageMinistriesProvider, [this](bool can) {
    canManage_ = can;
    render();
  });
  scope.watch(listSyncStatusProvider(QString::fromUtf16(kMinistriesListKey)),
              [this](const SyncStatus& status) {
                syncStatus_ = status;
                renderBar();
              });
  scope.watch(ministriesDirectoryControllerProvider,
              [this](const foundation::AsyncValue<MinistriesDirectoryData>& value) {
                directory_ = value;
                render();
              });
}

MinistriesListScreen::Impl::~Impl() {
  if (list_) list_->setModel(nullptr);
  // The search row, bar and back handler use the search controller: they go while it is still here.
  qDeleteAll(q->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

std::function<void()> MinistriesListScreen::Impl::createAction() {
  if (!canManage_) return {};
  if (host_.onCreate) return host_.onCreate;
  foundation::ProviderContainer* container = &scope.container();
  return [container] {
    foundation::spawn(container->read(appRouterProvider)->push(u"/ministries/create"_s), kArea);
  };
}

void MinistriesListScreen::Impl::renderBar() {
  if (!built_) return;
  // Its bar is the search bar's, which names no pane around the list: a reader hears which list it is in.
  list_->setAccessibleName(MinistriesListStrings::of(q).ministriesListTitle());
  topBar_->setSubtitle(offlineSubtitle(q, syncStatus_, std::nullopt, false));
  topBar_->setOnCreate(createAction());
}

void MinistriesListScreen::Impl::render() {
  if (!built_) return;
  renderBar();
  MinistriesDirectoryView view;
  if (directory_) {
    view.data = directory_->valueOrNull();
    view.loading = directory_->isLoading();
    if (directory_->hasError()) view.error = directory_->error();
  } else {
    view.loading = true;
  }
  const QString query = search_.query();
  const MinistriesListContent content = ministriesListContent(ministries_, view, query);
  if (rows_->setContent(content)) swipe_->close();
  rows_->setSelected(selectedMinistry_, selectedCard_);

  const MinistriesListStrings s = MinistriesListStrings::of(q);
  loading_->setVisible(content.directory == MinistriesDirectorySection::loading);
  errorBox_->setVisible(content.directory == MinistriesDirectorySection::failed);
  if (content.directory == MinistriesDirectorySection::failed)
    errorText_->setText(directoryErrorText(view.error, s));
  const bool more = content.directory == MinistriesDirectorySection::cards && content.loadMore;
  partialHint_->setVisible(more && content.partialHintCount.has_value());
  if (content.partialHintCount)
    partialHint_->setText(s.ministriesListSearchPartial(*content.partialHintCount));
  loadMore_->setVisible(more);
  loadMore_->setLoading(content.loadingMore);
  footer_->setVisible(loading_->isVisibleTo(footer_) || errorBox_->isVisibleTo(footer_) || more);

  searchRowBox_->setVisible(!search_.isActive() && content.empty == MinistriesListEmpty::none);
  switch (content.empty) {
    case MinistriesListEmpty::none:
      stack_->setCurrentWidget(page_);
      break;
    case MinistriesListEmpty::nothingFound:
      searchRowBox_->setVisible(false);
      stack_->setCurrentWidget(nothingFound_);
      break;
    case MinistriesListEmpty::allEmpty:
      renderEmpty(canManage_);
      stack_->setCurrentWidget(empty_);
      break;
  }
}

void MinistriesListScreen::Impl::renderEmpty(bool canCreate) {
  const MinistriesListStrings s = MinistriesListStrings::of(q);
  emptyText_->setText(canCreate ? s.ministriesListEmptyCanCreate() : s.ministriesListEmptyMember());
  emptyCreate_->setVisible(canCreate);
  emptyCreate_->setOnPressed(createAction());
}

void MinistriesListScreen::Impl::onRowClicked(const QString& key, const QString& part) {
  keys_->setKey(key);
  const QString open = swipe_->openKey();
  swipe_->close();
  if (const Ministry* ministry = rows_->ministryOfKey(key)) {
    const Ministry chosen = *ministry;
    if (!open.isEmpty()) {
      if (open == key && part == MinistryListRows::pinActionKeyOf(chosen.id)) q->togglePin(chosen);
      return;
    }
    if (host_.onOpen) host_.onOpen(std::make_shared<const Ministry>(chosen));
    return;
  }
  if (!open.isEmpty()) return;
  if (const api::MinistryDirectoryCard* card = rows_->cardOfKey(key)) openCard(*card);
}

void MinistriesListScreen::Impl::openCard(const api::MinistryDirectoryCard& card) {
  auto shared = std::make_shared<const api::MinistryDirectoryCard>(card);
  if (host_.onOpenCard) return host_.onOpenCard(shared);
  foundation::spawn(
      scope.read(appRouterProvider)->push(AppRoutes::ministryDetailPath(card.id), std::any(shared)), kArea);
}

void MinistriesListScreen::Impl::loadMore() {
  foundation::spawn(scope.read(ministriesDirectoryControllerProvider.notifier())->loadMore(), kArea);
}

void MinistriesListScreen::Impl::retryDirectory() {
  scope.container().invalidate(ministriesDirectoryControllerProvider);
}

namespace {

QCoro::Task<> setPinAndReport(QPointer<MinistriesListScreen> screen, foundation::ProviderContainer* container,
                              Ministry ministry) {
  auto controller = container->read(ministriesListControllerProvider.notifier());
  const bool wanted = !ministry.isPinned;
  const bool ok = co_await controller->setPinned(std::move(ministry), wanted);
  if (ok || !screen || !screen->isVisible()) co_return;
  showAppToast(screen, MinistriesListStrings::of(screen).ministriesListPinFailed(),
               {.kind = FeedbackKind::error, .toastKey = u"ministries-pin-failed"_s});
}

}  // namespace

MinistriesListScreen::MinistriesListScreen(foundation::ProviderContainer& container,
                                           MinistriesListScreenHost host, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"ministries-list-screen"_s);
  impl_ = std::make_unique<Impl>(this, container, std::move(host));
}

MinistriesListScreen::~MinistriesListScreen() = default;

void MinistriesListScreen::setMinistries(QList<Ministry> ministries) {
  impl_->ministries_ = std::move(ministries);
  impl_->render();
}

void MinistriesListScreen::setActive(bool active) {
  const bool leaving = impl_->active_ && !active;
  impl_->active_ = active;
  if (leaving) impl_->search_.cancel();
}

void MinistriesListScreen::setSelected(std::optional<qint64> ministryId, std::optional<qint64> cardId) {
  impl_->selectedMinistry_ = ministryId;
  impl_->selectedCard_ = cardId;
  impl_->rows_->setSelected(ministryId, cardId);
}

void MinistriesListScreen::showActionMenu(const QString& rowKey) {
  impl_->showActionMenu(rowKey, ActionMenuAnchor::listRow(impl_->list_, rowKey));
}

void MinistriesListScreen::Impl::showActionMenu(const QString& rowKey, const ActionMenuAnchor& at) {
  const Ministry* found = rows_->ministryOfKey(rowKey);
  if (!found || !ministryOffersPin(*found)) return;
  const Ministry ministry = *found;
  keys_->setKey(rowKey);
  swipe_->close();
  const MinistriesListStrings s = MinistriesListStrings::of(q);
  QPointer<MinistriesListScreen> self(q);
  openTeamPinMenu(q, at, u"ministry"_s, ministry.isPinned,
                  ministry.isPinned ? s.ministriesListUnpin() : s.ministriesListPin(), [self, ministry] {
                    if (self) self->togglePin(ministry);
                  });
}

void MinistriesListScreen::togglePin(const Ministry& ministry) {
  foundation::spawn(
      setPinAndReport(QPointer<MinistriesListScreen>(this), &impl_->scope.container(), ministry), kArea);
}

QCoro::Task<> MinistriesListScreen::refresh(foundation::ProviderContainer* container) {
  container->invalidate(ministriesDirectoryControllerProvider);
  QCoro::Task<MinistriesDirectoryData> directory = container->future(ministriesDirectoryControllerProvider);
  co_await container->read(ministriesListControllerProvider.notifier())->refresh();
  try {
    co_await std::move(directory);
  } catch (...) {
    // The directory's failure is the section's inline error; the refresh itself is done.
  }
}

ListSearchController* MinistriesListScreen::search() const { return &impl_->search_; }
VirtualListView* MinistriesListScreen::list() const { return impl_->list_; }
MinistryListRows* MinistriesListScreen::rows() const { return impl_->rows_; }

}  // namespace halvoren
