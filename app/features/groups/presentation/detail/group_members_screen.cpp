#include "app/features/groups/presentation/detail/group_members_screen.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/group_member_management.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"
#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/features/groups/presentation/detail/group_member_rows.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/groups_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupMembersArea = u"[GroupMembers]"_s;

}  // namespace

GroupMembersScreen::GroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                       QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      group_(std::move(group)),
      rows_(std::make_unique<GroupMemberRows>()) {
  setObjectName(u"group-members"_s);
  setFocusPolicy(Qt::StrongFocus);
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(s.groupDetailMembers());
  QPointer<GroupMembersScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kGroupMembersArea);
  });
  column->addWidget(bar_);

  stack_ = new QStackedWidget(this);
  buildStatePages();
  list_ = new VirtualListView(stack_);
  list_->setObjectName(u"group-members-list"_s);
  list_->setPadding(QMarginsF(0, 8, 0, 24));
  list_->setModel(rows_.get());
  connect(list_, &VirtualListView::rowClicked, this,
          [this](const QString& key, const QString& part) { rowClicked(key, part); });
  connect(list_, &VirtualListView::rowContextMenuRequested, this,
          [this](const QString& key, const QString&, QPoint) { rowMenu(key); });
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(list_);
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  const qint64 groupId = group_->id;
  pull->setOnRefresh(PullToRefresh::atOnce(
      [pullContainer, groupId] { pullContainer->invalidate(groupRosterProvider(groupId)); }));
  column->addWidget(pull, 1);

  const auto rerender = [self](const auto&) {
    if (self && self->started_) self->render();
  };
  scope_.watch(groupRosterProvider(group_->id), rerender);
  scope_.watch(myWorkspacePermissionsProvider, rerender);
  scope_.watch(currentUserIdProvider, rerender);
  started_ = true;
  render();
}

// Loading, and the load failure with Retry.
void GroupMembersScreen::buildStatePages() {
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  QPointer<GroupMembersScreen> self(this);
  loading_ = new QWidget(stack_);
  {
    auto* layout = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(loading_);
    spinner->setObjectName(u"group-members-loading"_s);
    spinner->setFixedSize(28, 28);
    spinner->setStyle(colors(this).accent, 2.5);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
  }
  error_ = new QWidget(stack_);
  error_->setObjectName(u"group-members-error"_s);
  {
    auto* layout = new QVBoxLayout(error_);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto* title = new KitLabel(
        s.groupDetailLoadFailed(), TextStyle{20, QFont::DemiBold},
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, error_);
    title->setAlignment(Qt::AlignCenter);
    title->setMaxLines(2);
    auto* retry = new KitTextButton(error_);
    retry->setObjectName(u"group-members-retry"_s);
    retry->setText(s.groupDetailRetry());
    retry->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
    retry->setOnTap([self] {
      if (self) self->scope_.container().invalidate(groupRosterProvider(self->group_->id));
    });
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);
  }
}

GroupMembersScreen::~GroupMembersScreen() {
  // The list goes with the screen's children; it must not paint a model that is already gone.
  list_->setModel(nullptr);
}

bool GroupMembersScreen::viewerMayManage() const {
  const auto me = scope_.read(currentUserIdProvider);
  const std::optional<qint64> userId = me.valueOrNull() ? *me.valueOrNull() : std::optional<qint64>();
  const auto permissions = scope_.read(myWorkspacePermissionsProvider);
  const QSet<QString> codes = permissions.valueOrNull() ? *permissions.valueOrNull() : QSet<QString>();
  return canManageGroupMembers(userId, group_->leaderUserIds, codes, group_->responsibleUserIds);
}

void GroupMembersScreen::render() {
  renderBar();
  const auto roster = scope_.read(groupRosterProvider(group_->id));
  if (const QList<GroupMember>* members = roster.valueOrNull()) {
    rows_->setMembers(*members, viewerMayManage());
    stack_->setCurrentWidget(list_);
  } else if (roster.hasError()) {
    stack_->setCurrentWidget(error_);
  } else {
    stack_->setCurrentWidget(loading_);
  }
}

void GroupMembersScreen::renderBar() {
  const bool manages = viewerMayManage();
  if (barManages_ == manages) return;
  barManages_ = manages;
  if (!manages) {
    bar_->topBar()->setEndIconButton(nullptr);
    return;
  }
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  auto* add = new AuthTopBarIconButton(GroupDetailGlyphs::addPerson, s.groupDetailAddMembers());
  add->setObjectName(u"group-members-add"_s);
  add->setToolTip(s.groupDetailAddMembers());
  QPointer<GroupMembersScreen> self(this);
  add->setOnTap([self] {
    if (!self) return;
    foundation::spawn(adaptivePush(self->scope_.container(), self,
                                   AppRoutes::groupMembersAddPath(self->group_->id), std::any(self->group_)),
                      kGroupMembersArea);
  });
  bar_->topBar()->setEndIconButton(add);
}

void GroupMembersScreen::rowClicked(const QString& key, const QString& part) {
  const GroupMember* member = rows_->memberOfKey(key);
  if (!member) return;
  if (part == GroupMemberRows::removeKeyOf(member->userId) && rows_->removable(*member)) {
    foundation::spawn(confirmRemove(*member), kGroupMembersArea);
    return;
  }
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  personProfileOpener(scope_.container(), this,
                      PersonRef{.userId = member->userId,
                                .displayName = groupPersonShownName(s, member->displayName()),
                                .username = member->username,
                                .avatarUrl = member->avatarUrl,
                                .subtitle = groupMemberSubtitle(s, *member)})();
}

void GroupMembersScreen::rowMenu(const QString& key) {
  const GroupMember* member = rows_->memberOfKey(key);
  if (member && rows_->removable(*member)) foundation::spawn(confirmRemove(*member), kGroupMembersArea);
}

QCoro::Task<> GroupMembersScreen::confirmRemove(GroupMember member) {
  QPointer<GroupMembersScreen> self(this);
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  const QString name = groupPersonShownName(s, member.displayName());
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.groupDetailCancel(),
                                .primaryKey = u"group-member-remove-confirm"_s};
  auto asked = showHalvorenDialog(this, GroupDetailGlyphs::removePerson, s.groupDetailRemoveTitle(),
                                  s.groupDetailRemoveText(name), s.groupDetailRemove(), std::move(options));
  co_await asked;
  if (!*confirmed || !self) co_return;
  foundation::ProviderContainer* container = &scope_.container();
  auto manager = container->read(groupMemberManagerProvider);
  const qint64 groupId = group_->id;
  const std::optional<GroupsException> failure = co_await manager->removeMember(groupId, member.userId);
  if (!self) co_return;
  if (failure) {
    showAppToast(self, groupRemoveFailureText(s, *failure), {.kind = FeedbackKind::error});
  } else {
    showAppToast(self, s.groupDetailMemberRemoved());
  }
}

void GroupMembersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
