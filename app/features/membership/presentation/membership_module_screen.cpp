#include "app/features/membership/presentation/membership_module_screen.h"

#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/contact_row.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"
#include "app/features/membership/application/members_list_controller.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/domain/member_contact_adapter.h"
#include "app/features/membership/presentation/role_picker_sheet.h"
#include "app/l10n/membership_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kMembershipArea = QStringLiteral("[Membership]");

constexpr double kMemberInset = 16;
// The row menu's glyphs: "Make a member" and "Edit" (roles).
constexpr char32_t kAcceptGlyph = 0xE184;  // check-circle
constexpr char32_t kEditGlyph = 0xE3B4;    // pencil-simple

QCoro::Task<> refreshMembers(foundation::ProviderContainer* container) {
  co_await container->read(membersListControllerProvider.notifier())->refresh();
}

QCoro::Task<> editRolesOf(QPointer<MembershipModuleScreen> screen, foundation::ProviderContainer* container,
                          api::WorkspaceMemberResponse member) {
  QList<qint64> additional;
  for (const api::WorkspaceRoleResponse& role : member.additionalRoles) additional.append(role.id);
  // Each awaited call is made into a named task first: its argument temporaries end before the wait.
  auto sheet = showRolePickerSheet(screen, *container, member.role.id, additional);
  const std::optional<RolePickerResult> picked = co_await std::move(sheet);
  if (!picked || !screen) co_return;
  AppOverlay* overlay = AppOverlay::of(screen);
  const MembershipStrings s = MembershipStrings::of(screen);
  auto mutations = container->read(membershipMutationsProvider);
  auto change = mutations->changeRole(member.userId, picked->roleId, picked->additionalRoleIds);
  const std::optional<MembershipException> refused = co_await std::move(change);
  if (!refused || !screen) co_return;
  showAppToastVia(overlay, membershipFailureText(s, *refused, s.membershipRoleChangeFailed()),
                  {.kind = FeedbackKind::error, .toastKey = QStringLiteral("membership-action-failed")});
}

QCoro::Task<> acceptMember(QPointer<MembershipModuleScreen> screen, foundation::ProviderContainer* container,
                           api::WorkspaceMemberResponse member) {
  const foundation::DateTime now = container->read(foundation::clockProvider)->now();
  auto sheet = showAcceptMembershipSheet(screen, member.memberSince, now);
  const std::optional<foundation::DateTime> since = co_await std::move(sheet);
  if (!since || !screen) co_return;
  AppOverlay* overlay = AppOverlay::of(screen);
  const MembershipStrings s = MembershipStrings::of(screen);
  auto mutations = container->read(membershipMutationsProvider);
  auto change = mutations->acceptMembership(member.userId, *since);
  const std::optional<MembershipException> refused = co_await std::move(change);
  if (!refused || !screen) co_return;
  showAppToastVia(overlay, membershipFailureText(s, *refused, s.membershipStatusChangeFailed()),
                  {.kind = FeedbackKind::error, .toastKey = QStringLiteral("membership-action-failed")});
}

KitLabel* memberCentredText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(3);
  return label;
}

}  // namespace

QString membershipFailureText(const MembershipStrings& s, const MembershipException& failure,
                              const QString& fallback) {
  switch (failure.reason()) {
    case MembershipErrorReason::ownerImmutable:
      return s.membershipOwnerImmutable();
    case MembershipErrorReason::permissionDenied:
      return s.membershipOwnStatus();
    case MembershipErrorReason::invalidStatus:
      return s.membershipInvalidStatus();
    case MembershipErrorReason::unauthorized:
    case MembershipErrorReason::unknown:
      break;
  }
  const std::optional<QString>& message = failure.serverMessage();
  return message && !message->trimmed().isEmpty() ? *message : fallback;
}

MembershipModuleScreen::MembershipModuleScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      list_(foundation::AsyncValue<MembersListState>::loading()),
      topBar_(new HalvorenTopBar(MembershipStrings::of(this).membershipTitle(), this)),
      filterBar_(nullptr) {
  setObjectName(QStringLiteral("membership-module"));
  const MembershipStrings s = MembershipStrings::of(this);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  QWidget* controls = buildControls();
  topBar_->setBottom(controls);
  column->addWidget(
      new ListSearchTopBar(&search_, s.membershipSearchHint(), s.membershipCancel(), topBar_, body));

  stack_ = new QStackedWidget(body);
  buildStatePages();
  buildList();
  for (QWidget* page : {loading_, error_, empty_, static_cast<QWidget*>(listPull_)}) stack_->addWidget(page);
  column->addWidget(stack_, 1);

  // A second tap on the membership item of the rail brings the list back to its top.
  search_.setScrollController(listView_);
  auto* back = new ListSearchBackHandler(&search_, body);
  auto* binding = new ScrollToTopBinding(scope_.read(scrollToTopRegistryProvider), listView_,
                                         HomeScrollSlot::membership, back);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(binding);

  watchSources();
}

// Under the bar: the filter (all, members, guests) and the search pill that opens the search in the bar.
QWidget* MembershipModuleScreen::buildControls() {
  const MembershipStrings s = MembershipStrings::of(this);
  auto* controls = new QWidget(this);
  auto* controlsColumn = new QVBoxLayout(controls);
  controlsColumn->setContentsMargins(int(kMemberInset), 0, int(kMemberInset), 8);
  controlsColumn->setSpacing(8);
  filterBar_ = new HalvorenSegmentedBar(
      {{.label = s.membershipFilterAll(), .key = QStringLiteral("members-filter-all")},
       {.label = s.membershipFilterMembers(), .key = QStringLiteral("members-filter-members")},
       {.label = s.membershipFilterGuests(), .key = QStringLiteral("members-filter-guests")}},
      0,
      [this](int index) {
        filterBar_->setSelectedIndex(index);
        const MembershipFilter filter = index == 1   ? MembershipFilter::members
                                        : index == 2 ? MembershipFilter::guests
                                                     : MembershipFilter::all;
        scope_.container().read(membersListControllerProvider.notifier())->setFilter(filter);
      },
      controls);
  filterBar_->setObjectName(QStringLiteral("members-filter"));
  filterBar_->setFixedHeight(41);
  controlsColumn->addWidget(filterBar_);
  // The search pill opens the search in the top bar; back closes it before it leaves the screen.
  auto* searchRow = new ListSearchRow(&search_, s.membershipSearchHint(), controls);
  searchRow->setObjectName(QStringLiteral("members-search"));
  controlsColumn->addWidget(searchRow);
  return controls;
}

// Loading, the load failure with Retry, and the empty list whose texts render() sets.
void MembershipModuleScreen::buildStatePages() {
  const MembershipStrings s = MembershipStrings::of(this);
  loading_ = new QWidget(stack_);
  loading_->setObjectName(QStringLiteral("members-loading"));
  auto* loadingColumn = new QVBoxLayout(loading_);
  auto* spinner = new Spinner(loading_);
  spinner->setFixedSize(28, 28);
  loadingColumn->addSpacing(28);
  loadingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingColumn->addStretch(1);

  error_ = new QWidget(stack_);
  error_->setObjectName(QStringLiteral("members-error"));
  auto* errorColumn = new QVBoxLayout(error_);
  errorColumn->setSpacing(8);
  errorColumn->addSpacing(48);
  errorColumn->addWidget(
      memberCentredText(s.membershipLoadFailedTitle(), TextStyles::headline, false, error_));
  errorColumn->addWidget(memberCentredText(s.membershipLoadFailedText(), TextStyles::callout, true, error_));
  auto* retry = new KitTextButton(error_);
  retry->setObjectName(QStringLiteral("members-retry"));
  retry->setText(s.membershipRetry());
  retry->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  foundation::ProviderContainer* owner = &scope_.container();
  retry->setOnTap([owner] {
    foundation::spawn(owner->read(membersListControllerProvider.notifier())->refresh(), kMembershipArea);
  });
  errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
  errorColumn->addStretch(1);

  empty_ = new QWidget(stack_);
  empty_->setObjectName(QStringLiteral("members-empty"));
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->setSpacing(8);
  emptyColumn->addSpacing(48);
  emptyTitle_ = memberCentredText(QString(), TextStyles::headline, false, empty_);
  emptyText_ = memberCentredText(QString(), TextStyles::callout, true, empty_);
  emptyColumn->addWidget(emptyTitle_);
  emptyColumn->addWidget(emptyText_);
  emptyColumn->addStretch(1);
}

// The members' list with its swipe panes, in the pull that refreshes it.
void MembershipModuleScreen::buildList() {
  listView_ = new VirtualListView(stack_);
  listView_->setObjectName(QStringLiteral("members-list"));
  // Its title stands in the bar above the search, which names no pane around the list: a reader hears which
  // list it is in by the list's own name.
  listView_->setAccessibleName(MembershipStrings::of(this).membershipTitle());
  listView_->setPadding(QMarginsF(0, 8, 0, 16));
  listView_->setPreloadDistance(ContactRow::kHeight * 6);
  rows_ = new MemberListRows(this);
  listView_->setModel(rows_);
  swipe_ = new ListSwipe(listView_,
                         [this](const QString& key, double width) { return rows_->paneWidth(key, width); });
  rows_->setSwipe(swipe_);
  connect(swipe_, &ListSwipe::changed, rows_, &ListRowModel::repaintRequested);
  connect(listView_, &VirtualListView::rowClicked, this, &MembershipModuleScreen::onRowClicked);
  connect(listView_, &VirtualListView::rowContextMenuRequested, this,
          [this](const QString& key, const QString&, QPoint globalPos) {
            showActionMenu(key, ActionMenuAnchor::pointer(globalPos));
          });
  // Escape, which closes an open row.
  listView_->installEventFilter(this);
  const auto open = [this](const QString& key) { showActionMenu(key); };
  keys_ = new ListKeyFocus(
      listView_,
      {.changed = [this](const QString& key) { rows_->setFocusKey(key); }, .activate = open, .menu = open});
  // Only the list of members can be pulled (or refreshed with F5); the other bodies have their Retry.
  listPull_ = new PullToRefresh(stack_);
  listPull_->setBody(listView_);
  listPull_->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  listPull_->setOnRefresh([pullContainer] { return refreshMembers(pullContainer); });
}

// The search, the list, the sync status in the bar, and what the member may do with the rows.
void MembershipModuleScreen::watchSources() {
  connect(&search_, &ListSearchController::changed, this, [this] {
    scope_.container().read(membersListControllerProvider.notifier())->search(search_.query());
  });
  scope_.watch(membersListControllerProvider, [this](const foundation::AsyncValue<MembersListState>& value) {
    list_ = value;
    render();
  });
  scope_.watch(listSyncStatusProvider(QStringLiteral("members")), [this](const SyncStatus& status) {
    const MembersListState* state = list_.valueOrNull();
    topBar_->setSubtitle(offlineSubtitle(this, status, std::nullopt, state && !state->members.isEmpty()));
  });
  scope_.watch(canManageMemberRoleProvider, [this](bool can) {
    canEdit_ = can;
    updateActions();
  });
  scope_.watch(canChangeMembershipStatusProvider, [this](bool can) {
    canAccept_ = can;
    updateActions();
  });
}

MembershipModuleScreen::~MembershipModuleScreen() {
  // The view lets go of the rows before they go.
  if (listView_) listView_->setModel(nullptr);
}

QList<MemberRowAction> MembershipModuleScreen::actionsFor(const api::WorkspaceMemberResponse& member) {
  const MembershipStrings s = MembershipStrings::of(this);
  QList<MemberRowAction> actions;
  if (canAccept_) {
    actions.append({MemberListRows::acceptKeyOf(member.userId), s.membershipActionAccept(),
                    [this, member] { accept(member); }});
  }
  if (canEdit_) {
    actions.append({MemberListRows::editKeyOf(member.userId), s.membershipActionEdit(),
                    [this, member] { editRoles(member); }});
  }
  return actions;
}

void MembershipModuleScreen::updateActions() {
  // Early watches fire while the constructor still wires the rest.
  if (!rows_) return;
  const MemberListRows::Actions actions{.accept = canAccept_, .edit = canEdit_};
  if (actions == rows_->actions()) return;
  // An open row showed the actions of the permissions before.
  swipe_->close();
  rows_->setActions(actions);
}

void MembershipModuleScreen::render() {
  if (!stack_) return;
  const MembersListState* state = list_.valueOrNull();
  if (!state && !list_.hasError()) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  if (!state) {
    stack_->setCurrentWidget(error_);
    return;
  }
  // A changed list closes the open row: its actions were for what the row showed before.
  if (rows_->setMembers(state->members)) swipe_->close();
  keys_->dropIfGone();
  if (state->members.isEmpty()) {
    const MembershipStrings s = MembershipStrings::of(this);
    const bool searching = !state->query.trimmed().isEmpty();
    emptyTitle_->setText(searching ? s.membershipNothingFoundTitle() : s.membershipEmptyTitle());
    emptyText_->setText(searching ? s.membershipNothingFoundText() : s.membershipEmptyText());
    stack_->setCurrentWidget(empty_);
    return;
  }
  stack_->setCurrentWidget(listPull_);
}

void MembershipModuleScreen::onRowClicked(const QString& key, const QString& part) {
  keys_->setKey(key);
  const QString open = swipe_->openKey();
  swipe_->close();
  // A click on an open row closes it; on one of its revealed actions it also runs that action.
  if (part.isEmpty() || open != key) return;
  const api::WorkspaceMemberResponse* member = rows_->memberOfKey(key);
  if (!member) return;
  for (const MemberRowAction& action : actionsFor(*member)) {
    if (action.key == part && action.run) return action.run();
  }
}

bool MembershipModuleScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != listView_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !swipe_->openKey().isEmpty()) {
    swipe_->close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MembershipModuleScreen::editRoles(const api::WorkspaceMemberResponse& member) {
  foundation::spawn(editRolesOf(QPointer<MembershipModuleScreen>(this), &scope_.container(), member),
                    kMembershipArea);
}

void MembershipModuleScreen::accept(const api::WorkspaceMemberResponse& member) {
  foundation::spawn(acceptMember(QPointer<MembershipModuleScreen>(this), &scope_.container(), member),
                    kMembershipArea);
}

void MembershipModuleScreen::showActionMenu(const QString& rowKey) {
  showActionMenu(rowKey, ActionMenuAnchor::listRow(listView_, rowKey));
}

void MembershipModuleScreen::showActionMenu(const QString& rowKey, const ActionMenuAnchor& at) {
  const api::WorkspaceMemberResponse* member = rows_->memberOfKey(rowKey);
  if (!member) return;
  const QList<MemberRowAction> actions = actionsFor(*member);
  if (actions.isEmpty()) return;
  keys_->setKey(rowKey);
  swipe_->close();
  ActionMenuItems items;
  for (const MemberRowAction& action : actions) {
    const bool accept = action.key == MemberListRows::acceptKeyOf(member->userId);
    items.actions.append({.icon = accept ? kAcceptGlyph : kEditGlyph,
                          .label = action.label,
                          .onSelected = action.run,
                          .key = action.key + QStringLiteral("-menu")});
  }
  openActionMenu(this, at, items, QStringLiteral("member-row-menu"));
}

}  // namespace halvoren
