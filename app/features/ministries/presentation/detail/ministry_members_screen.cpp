#include "app/features/ministries/presentation/detail/ministry_members_screen.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_glyphs.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/features/ministries/presentation/widgets/ministry_person_row.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMembersArea = u"[MinistryMembers]"_s;

}  // namespace

MinistryMembersScreen::MinistryMembersScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)) {
  setObjectName(u"ministry-members"_s);
  setFocusPolicy(Qt::StrongFocus);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(s.ministriesDetailMembers());
  QPointer<MinistryMembersScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kMembersArea);
  });
  column->addWidget(bar_);

  stack_ = new QStackedWidget(this);
  loading_ = new QWidget(stack_);
  {
    auto* layout = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(loading_);
    spinner->setObjectName(u"ministry-members-loading"_s);
    spinner->setFixedSize(28, 28);
    spinner->setStyle(colors(this).accent, 2.5);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
  }
  error_ = new QWidget(stack_);
  error_->setObjectName(u"ministry-members-error"_s);
  {
    auto* layout = new QVBoxLayout(error_);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto* title = new KitLabel(
        s.ministriesDetailLoadFailed(), TextStyle{20, QFont::DemiBold},
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, error_);
    title->setAlignment(Qt::AlignCenter);
    title->setMaxLines(2);
    auto* retry = new KitTextButton(error_);
    retry->setObjectName(u"ministry-members-retry"_s);
    retry->setText(s.ministriesDetailRetry());
    retry->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
    retry->setOnTap([self] {
      if (self) self->scope_.container().invalidate(ministryRosterProvider(self->ministry_->id));
    });
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);
  }
  ScrollPage page = makeScrollPage(stack_, {.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 0});
  listPage_ = page.area;
  listColumn_ = page.column;
  listColumn_->setObjectName(u"ministry-members-list"_s);
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(listPage_);
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  const qint64 ministryId = ministry_->id;
  pull->setOnRefresh(PullToRefresh::atOnce(
      [pullContainer, ministryId] { pullContainer->invalidate(ministryRosterProvider(ministryId)); }));
  column->addWidget(pull, 1);

  const auto rerender = [self](const auto&) {
    if (self && self->started_) self->render();
  };
  scope_.watch(ministryRosterProvider(ministry_->id), rerender);
  scope_.watch(myWorkspacePermissionsProvider, rerender);
  scope_.watch(currentUserIdProvider, rerender);
  started_ = true;
  render();
}

bool MinistryMembersScreen::viewerMayManage() const {
  const auto me = scope_.read(currentUserIdProvider);
  const std::optional<qint64> userId = me.valueOrNull() ? *me.valueOrNull() : std::optional<qint64>();
  const auto permissions = scope_.read(myWorkspacePermissionsProvider);
  const QSet<QString> codes = permissions.valueOrNull() ? *permissions.valueOrNull() : QSet<QString>();
  return canManageMinistryMembers(userId, ministry_->leaderUserIds, codes, ministry_->responsibleUserIds);
}

void MinistryMembersScreen::render() {
  renderBar();
  const auto roster = scope_.read(ministryRosterProvider(ministry_->id));
  if (const QList<MinistryMember>* members = roster.valueOrNull()) {
    renderRows(*members);
    stack_->setCurrentWidget(listPage_);
  } else if (roster.hasError() && !roster.isLoading()) {
    stack_->setCurrentWidget(error_);
  } else {
    stack_->setCurrentWidget(loading_);
  }
}

void MinistryMembersScreen::renderRows(const QList<MinistryMember>& members) {
  auto* layout = static_cast<QVBoxLayout*>(listColumn_->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  if (!members.isEmpty()) {
    const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
    const bool manages = viewerMayManage();
    QPointer<MinistryMembersScreen> self(this);
    QList<QWidget*> rows;
    for (const MinistryMember& member : members) {
      const QString name = ministryShownName(s, member.displayName());
      const QString subtitle = ministryMemberSubtitle(s, member);
      auto* row = new MinistryPersonRow(
          {.name = name, .subtitle = subtitle, .userId = member.userId, .avatarUrl = member.avatarUrl});
      row->setObjectName(u"ministry-member-"_s + QString::number(member.userId));
      row->setOnTap([self, member, name, subtitle] {
        if (!self) return;
        personProfileOpener(self->scope_.container(), self,
                            PersonRef{.userId = member.userId,
                                      .displayName = name,
                                      .username = member.username,
                                      .avatarUrl = member.avatarUrl,
                                      .subtitle = subtitle})();
      });
      if (manages && !member.isLeader) {
        row->setAction(
            [self, member] {
              if (self) foundation::spawn(self->confirmRemove(member), kMembersArea);
            },
            MinistryDetailGlyphs::removePerson, s.ministriesDetailRemove());
      }
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows, listColumn_);
    card->setDividerIndent(66, 0);
    layout->addWidget(card);
  }
  layout->addStretch(1);
}

void MinistryMembersScreen::renderBar() {
  const bool manages = viewerMayManage();
  if (barManages_ == manages) return;
  barManages_ = manages;
  if (!manages) {
    bar_->topBar()->setEndIconButton(nullptr);
    return;
  }
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  auto* add = new AuthTopBarIconButton(MinistryDetailGlyphs::addPerson, s.ministriesDetailAddMembers());
  add->setObjectName(u"ministry-members-add"_s);
  add->setToolTip(s.ministriesDetailAddMembers());
  QPointer<MinistryMembersScreen> self(this);
  add->setOnTap([self] {
    if (!self) return;
    foundation::spawn(
        adaptivePush(self->scope_.container(), self, AppRoutes::ministryMembersAddPath(self->ministry_->id),
                     std::any(self->ministry_)),
        kMembersArea);
  });
  bar_->topBar()->setEndIconButton(add);
}

QCoro::Task<> MinistryMembersScreen::confirmRemove(MinistryMember member) {
  QPointer<MinistryMembersScreen> self(this);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  const QString name = ministryShownName(s, member.displayName());
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.ministriesDetailCancel(),
                                .primaryKey = u"ministry-member-remove-confirm"_s};
  co_await showHalvorenDialog(this, MinistryDetailGlyphs::removePerson, s.ministriesDetailRemoveTitle(),
                              s.ministriesDetailRemoveText(name), s.ministriesDetailRemove(),
                              std::move(options));
  if (!*confirmed || !self) co_return;
  auto manager = scope_.container().read(ministryMemberManagerProvider);
  const qint64 ministryId = ministry_->id;
  const std::optional<MinistriesException> failure =
      co_await manager->removeMember(ministryId, member.userId);
  if (!self) co_return;
  if (failure) {
    showAppToast(self, ministryRemoveFailureText(s, *failure), {.kind = FeedbackKind::error});
  } else {
    showAppToast(self, s.ministriesDetailRemoved());
  }
}

void MinistryMembersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
