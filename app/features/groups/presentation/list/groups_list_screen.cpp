#include "app/features/groups/presentation/list/groups_list_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/teams/panes/team_list_frame.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/directory/groups_directory_controller.h"
#include "app/features/groups/application/directory/groups_directory_query.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/domain/groups_directory_exception.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/group_list_tile.h"
#include "app/features/groups/presentation/list/groups_directory_support.h"
#include "app/features/groups/presentation/list/groups_empty_page.h"
#include "app/features/groups/presentation/list/groups_error_body.h"
#include "app/features/groups/presentation/list/groups_list_filters.h"
#include "app/features/groups/presentation/list/groups_list_screen_impl.h"
#include "app/features/groups/presentation/list/groups_own_rows.h"
#include "app/features/groups/presentation/list/groups_top_bar.h"
#include "app/features/groups/presentation/map/guest_groups_map_view.h"
#include "app/l10n/groups_list_strings.h"
#include "app/l10n/groups_map_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/reload_provider.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QTimer>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString emptyTextOf(GroupsEmptyText which, const GroupsListStrings& s) {
  switch (which) {
    case GroupsEmptyText::nothingFound:
      return s.groupsListNothingFound();
    case GroupsEmptyText::noFilterMatch:
      return s.groupsListNoFilterMatch();
    case GroupsEmptyText::catalogEmpty:
      return s.groupsListCatalogEmpty();
    case GroupsEmptyText::notInAnyGroup:
      return s.groupsListNotInAnyGroup();
  }
  return s.groupsListNothingFound();
}

// The own groups: one pass of the list's sync. The directory: its first page read again (a failure is the
// directory's error state).
QCoro::Task<> refreshGroupsList(foundation::ProviderContainer* container, bool directory) {
  if (!directory) {
    co_await container->read(groupsListControllerProvider.notifier())->refresh();
    co_return;
  }
  co_await foundation::reloadProvider(container, groupsDirectoryControllerProvider);
}

}  // namespace

const QString kGroupsListArea = u"[Groups]"_s;

GroupsListScreen::Impl::Impl(GroupsListScreen* screen, foundation::ProviderContainer& container,
                             GroupsListScreenHost host)
    : q(screen), scope(container, screen), host_(std::move(host)), nearby_(host_.directoryFirst) {
  const GroupsListStrings s = GroupsListStrings::of(q);
  topBar_ = new GroupsTopBar(s.groupsListTitle(), q);
  topBar_->setOnFilter([this] { openFilterSheet(); });
  topBar_->setTabs({s.groupsListTabList(), GroupsMapStrings::of(q).groupsMapTab()},
                   effectiveTab() == GroupsTab::map ? 1 : 0,
                   [this](int index) { selectTab(index == 1 ? GroupsTab::map : GroupsTab::list); });
  auto* searchBar =
      new ListSearchTopBar(&search_, s.groupsListSearchHint(), s.groupsListCancel(), topBar_, q);
  searchRowBox_ = teamSearchRow(q, &search_, s.groupsListSearchHint(), u"groups"_s, kGroupsListInset, 8);

  stack_ = new QStackedWidget(q);
  buildOwnPages();
  buildDirectoryPages();

  for (QWidget* page :
       {static_cast<QWidget*>(ownList_), static_cast<QWidget*>(ownEmpty_), directoryLoading_,
        static_cast<QWidget*>(directoryError_), directoryPage_, static_cast<QWidget*>(directoryEmpty_)}) {
    stack_->addWidget(page);
  }

  foundation::ProviderContainer* pullContainer = &scope.container();
  buildTeamListFrame(
      q, scope.container(),
      {.searchBar = searchBar,
       .searchRow = searchRowBox_,
       .stack = stack_,
       .search = &search_,
       .list = ownList_,
       .slot = HomeScrollSlot::smallGroups,
       .refresh = [this, pullContainer] { return refreshGroupsList(pullContainer, directoryMode()); }});

  watchSources();
  built_ = true;
  render();
}

// The member's own groups: their list with its swipe panes, and its empty page.
void GroupsListScreen::Impl::buildOwnPages() {
  ownList_ = new VirtualListView(stack_);
  ownList_->setObjectName(u"groups-own-list"_s);
  ownList_->setPadding(QMarginsF(0, 8, 0, 16));
  ownList_->setPreloadDistance(GroupListTile::kMinHeight * 6);
  ownRows_ = new GroupListRows(q);
  ownList_->setModel(ownRows_);
  swipe_ = new ListSwipe(
      ownList_, [this](const QString& key, double width) { return ownRows_->paneWidth(key, width); });
  ownRows_->setSwipe(swipe_);
  QObject::connect(swipe_, &ListSwipe::changed, ownRows_, &ListRowModel::repaintRequested);
  // Rows close when the list scrolls: an open pane belongs to the row that was under the pointer.
  QObject::connect(ownList_, &VirtualListView::scrolled, swipe_, [this](double) {
    if (!swipe_->openKey().isEmpty()) swipe_->close();
  });
  QObject::connect(ownList_, &VirtualListView::rowClicked, q,
                   [this](const QString& key, const QString& part) { onOwnRowClicked(key, part); });
  QObject::connect(ownList_, &VirtualListView::rowContextMenuRequested, q,
                   [this](const QString& key, const QString&, QPoint globalPos) {
                     showActionMenu(key, ActionMenuAnchor::pointer(globalPos));
                   });
  ownKeys_ = new ListKeyFocus(
      ownList_,
      {.takesFocus = [this](int i) { return ownRows_->rowOfKey(ownRows_->rowKey(i)) != nullptr; },
       .activate = [this](const QString& key) { onOwnRowClicked(key, {}); },
       .menu =
           [this](const QString& key) { showActionMenu(key, ActionMenuAnchor::listRow(ownList_, key)); }});
  ownEmpty_ = new GroupsEmptyPage(u"groups-own-empty"_s, stack_);
}

// The directory of the workspace's groups: loading, error, the list with its footer (partial hint, "Show
// more"), and its empty page.
void GroupsListScreen::Impl::buildDirectoryPages() {
  const GroupsListStrings s = GroupsListStrings::of(q);
  directoryLoading_ = new QWidget(stack_);
  directoryLoading_->setObjectName(u"groups-directory-loading"_s);
  auto* loadingColumn = new QVBoxLayout(directoryLoading_);
  loadingColumn->addStretch(1);
  loadingColumn->addWidget(new Spinner(directoryLoading_), 0, Qt::AlignHCenter);
  loadingColumn->addStretch(2);

  directoryError_ =
      new GroupsErrorBody(u"groups-directory-error"_s, u"groups-directory-error-retry"_s, 0, stack_);

  directoryPage_ = new QWidget(stack_);
  auto* pageColumn = new QVBoxLayout(directoryPage_);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(0);
  directoryList_ = new VirtualListView(directoryPage_);
  directoryList_->setObjectName(u"groups-directory-list"_s);
  directoryList_->setPadding(QMarginsF(0, 8, 0, 16));
  directoryList_->setPreloadDistance(GroupListTile::kMinHeight * 6);
  directoryRows_ = new GroupListRows(q);
  directoryList_->setModel(directoryRows_);
  QObject::connect(directoryList_, &VirtualListView::rowClicked, q,
                   [this](const QString& key, const QString&) { onCardClicked(key); });
  pageColumn->addWidget(directoryList_, 1);
  footer_ = new QWidget(directoryPage_);
  auto* footerColumn = new QVBoxLayout(footer_);
  footerColumn->setContentsMargins(kGroupsListInset, kGroupsListInset, kGroupsListInset, kGroupsListInset);
  footerColumn->setSpacing(12);
  partialHint_ = teamPartialSearchHint(footer_, u"groups"_s);
  footerColumn->addWidget(partialHint_);
  loadMore_ = new SecondaryButton(s.groupsListShowMore(), footer_);
  loadMore_->setObjectName(u"groups-directory-load-more"_s);
  footerColumn->addWidget(loadMore_);
  pageColumn->addWidget(footer_);
  directoryEmpty_ = new GroupsEmptyPage(u"groups-directory-empty"_s, stack_);
}

// The rights, the directory's query, the sync status, the meetings waiting for attendance and the catalog.
void GroupsListScreen::Impl::watchSources() {
  QObject::connect(&search_, &ListSearchController::changed, q, [this] { onSearchChanged(); });
  scope.watch(canManageGroupsProvider, [this](bool can) {
    canManage_ = can;
    prepareOwn();
    render();
  });
  scope.watch(groupsDirectoryQueryProvider, [this](const GroupsDirectoryQueryState& state) {
    query_ = state;
    render();
  });
  scope.watch(listSyncStatusProvider(u"groups"_s), [this](const SyncStatus& status) {
    syncStatus_ = status;
    renderBar();
  });
  scope.watch(pendingAttendanceProvider,
              [this](const foundation::AsyncValue<QList<PendingAttendanceMeeting>>& value) {
                QSet<qint64> ids;
                if (const auto* meetings = value.valueOrNull()) {
                  for (const PendingAttendanceMeeting& meeting : *meetings) ids.insert(meeting.groupId);
                }
                if (ids == pendingGroupIds_) return;
                pendingGroupIds_ = std::move(ids);
                prepareOwn();
                render();
              });
  scope.watch(groupsCatalogSourceProvider,
              [this](const foundation::AsyncValue<GroupsCatalogSource>& value) { catalog_ = value.value(); });
}

GroupsListScreen::Impl::~Impl() {
  directoryWatch_ = {};
  // The views let go of the rows before they go.
  if (ownList_) ownList_->setModel(nullptr);
  if (directoryList_) directoryList_->setModel(nullptr);
  // The search row, bar and back handler use the search controller: they go while it is still here.
  qDeleteAll(q->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void GroupsListScreen::Impl::render() {
  if (!built_) return;
  syncDirectoryWatch();
  renderBar();
  if (!inlineMapUp()) dropMap();
  if (directoryMode()) {
    renderDirectory();
  } else {
    renderOwn();
  }
}

void GroupsListScreen::Impl::renderBar() {
  if (!built_) return;
  const GroupsListStrings s = GroupsListStrings::of(q);
  // A reader hears which list it is in, not only "list".
  if (ownList_) ownList_->setAccessibleName(s.groupsListTitle());
  if (directoryList_) directoryList_->setAccessibleName(s.groupsListAllChurchGroups());
  const std::optional<QString> fallback =
      directoryMode() ? std::optional<QString>(s.groupsListAllChurchGroups()) : std::nullopt;
  topBar_->setSubtitle(offlineSubtitle(q, syncStatus_, fallback, !groups_.isEmpty()));
  topBar_->setActiveFilterCount(selection().activeCount());
  topBar_->setTabIndex(effectiveTab() == GroupsTab::map ? 1 : 0);
  topBar_->setOnCreate(canManage_ ? std::function<void()>([this] { compose(); }) : std::function<void()>());
}

void GroupsListScreen::Impl::prepareOwn() {
  GroupsOwnRowsContext context{.canManage = canManage_, .pendingGroupIds = pendingGroupIds_};
  own_.setGroups(groups_, std::move(context));
}

void GroupsListScreen::Impl::renderOwn() {
  const GroupsFilterSelection chosen = selection();
  const QString query = search_.query();
  QList<GroupListRows::Row> rows = own_.rowsFor(chosen, query);
  const bool none = rows.isEmpty();
  // A changed list closes the open row: its action was for what the row showed before.
  if (ownRows_->setRows(std::move(rows))) swipe_->close();
  ownRows_->setSelectedKey(selectedGroupId_ ? GroupListRows::ownKeyOf(*selectedGroupId_) : QString());
  search_.setScrollController(ownList_);
  if (none) {
    ownEmpty_->setText(emptyTextOf(ownGroupsEmptyText(chosen, query), GroupsListStrings::of(q)));
    stack_->setCurrentWidget(ownEmpty_);
    return;
  }
  stack_->setCurrentWidget(ownList_);
}

void GroupsListScreen::Impl::renderDirectory() {
  const GroupsListStrings s = GroupsListStrings::of(q);
  search_.setScrollController(directoryList_);
  if (!directory_ || (!directory_->hasValue() && !directory_->hasError())) {
    stack_->setCurrentWidget(directoryLoading_);
    return;
  }
  const GroupsDirectoryData* data = directory_->valueOrNull();
  if (!data) {
    foundation::ProviderContainer* container = &scope.container();
    directoryError_->setContent(groupsDirectoryErrorText(directory_->error(), s), s.groupsListRetry(),
                                [container] { container->invalidate(groupsDirectoryControllerProvider); });
    stack_->setCurrentWidget(directoryError_);
    return;
  }
  const QString query = search_.query();
  const QList<api::GroupPublicCard> cards = filterGroupCards(data->cards, query);
  if (inlineMapUp()) return renderMap(cards);
  QList<GroupListRows::Row> rows;
  rows.reserve(cards.size());
  for (const api::GroupPublicCard& card : cards) {
    const bool mine = isMineCard(card);
    const SmallGroupPtr own = mine ? ownById_.value(card.id) : SmallGroupPtr();
    rows.append({.key = GroupListRows::cardKeyOf(card.id),
                 .data = GroupTileData::fromPublicCard(card, mine, own.get()),
                 .pinAction = false});
  }
  directoryRows_->setRows(std::move(rows));
  directoryRows_->setSelectedKey(selectedCardId_ ? GroupListRows::cardKeyOf(*selectedCardId_) : QString());

  const bool searching = !query.trimmed().isEmpty();
  footer_->setVisible(data->hasMore);
  partialHint_->setVisible(data->hasMore && searching);
  partialHint_->setText(s.groupsListSearchPartial(data->cards.size()));
  loadMore_->setLoading(data->isLoadingMore);
  foundation::ProviderContainer* container = &scope.container();
  loadMore_->setOnPressed([container] {
    foundation::spawn(container->read(groupsDirectoryControllerProvider.notifier())->loadMore(),
                      kGroupsListArea);
  });
  if (cards.isEmpty()) {
    directoryEmpty_->setText(emptyTextOf(directoryEmptyText(selection(), query), s));
    // The footer still offers the next page: what was searched may be on it.
    if (data->hasMore) {
      stack_->setCurrentWidget(directoryPage_);
      return;
    }
    stack_->setCurrentWidget(directoryEmpty_);
    return;
  }
  stack_->setCurrentWidget(directoryPage_);
}

void GroupsListScreen::Impl::onSearchChanged() {
  render();
  if (!host_.onQueryChanged) return;
  QPointer<GroupsListScreen> self(q);
  QTimer::singleShot(0, q, [this, self] {
    if (self && host_.onQueryChanged) host_.onQueryChanged(search_.query());
  });
}

void GroupsListScreen::Impl::compose() {
  if (host_.onCompose) return host_.onCompose();
  foundation::spawn(scope.read(appRouterProvider)->push(u"/groups/create"_s), kGroupsListArea);
}

void GroupsListScreen::Impl::onOwnRowClicked(const QString& key, const QString& part) {
  ownKeys_->setKey(key);
  const QString open = swipe_->openKey();
  swipe_->close();
  const GroupListRows::Row* row = ownRows_->rowOfKey(key);
  if (!row) return;
  const SmallGroupPtr group = ownById_.value(row->data.id);
  if (!group) return;
  // A click on an open row closes it; on its revealed action it also toggles the pin.
  if (!open.isEmpty()) {
    if (open == key && part == GroupListRows::pinActionKeyOf(group->id)) togglePin(group);
    return;
  }
  if (host_.onSelect) host_.onSelect(group);
}

void GroupsListScreen::Impl::selectTab(GroupsTab tab) {
  if (!host_.tab || !host_.onTabChanged) {
    if (ownTab_ == tab) return;
    ownTab_ = tab;
    render();
    return;
  }
  host_.onTabChanged(tab);
}

GroupsListScreen::GroupsListScreen(foundation::ProviderContainer& container, GroupsListScreenHost host,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"groups-list-screen"_s);
  impl_ = std::make_unique<Impl>(this, container, std::move(host));
}

GroupsListScreen::~GroupsListScreen() = default;

void GroupsListScreen::setGroups(QList<SmallGroupPtr> groups) {
  impl_->groups_ = std::move(groups);
  impl_->ownById_ = ownGroupsById(impl_->groups_);
  impl_->prepareOwn();
  impl_->render();
}

void GroupsListScreen::setActive(bool active) {
  const bool leaving = impl_->active_ && !active;
  impl_->active_ = active;
  if (leaving) impl_->search_.cancel();
}

void GroupsListScreen::setTab(std::optional<GroupsTab> tab) {
  if (impl_->host_.tab == tab) return;
  impl_->host_.tab = tab;
  impl_->render();
}

void GroupsListScreen::setSelectedGroupId(std::optional<qint64> id) {
  if (impl_->selectedGroupId_ == id) return;
  impl_->selectedGroupId_ = id;
  impl_->ownRows_->setSelectedKey(id ? GroupListRows::ownKeyOf(*id) : QString());
}

void GroupsListScreen::setSelectedCardId(std::optional<qint64> id) {
  if (impl_->selectedCardId_ == id) return;
  impl_->selectedCardId_ = id;
  impl_->directoryRows_->setSelectedKey(id ? GroupListRows::cardKeyOf(*id) : QString());
}

void GroupsListScreen::selectTab(GroupsTab tab) { impl_->selectTab(tab); }

bool GroupsListScreen::isDirectoryMode() const { return impl_->directoryMode(); }

GuestGroupsMapView* GroupsListScreen::inlineMap() const { return impl_->map_; }

GroupsTab GroupsListScreen::effectiveTab() const { return impl_->effectiveTab(); }

ListSearchController* GroupsListScreen::search() const { return &impl_->search_; }

}  // namespace halvoren
