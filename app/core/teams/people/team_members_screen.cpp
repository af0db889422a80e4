#include "app/core/teams/people/team_members_screen.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/teams/people/team_state_pages.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

TeamMembersScreen::TeamMembersScreen(foundation::ProviderContainer& container, qint64 teamId,
                                     TeamMembersPort port, QWidget* parent)
    : QWidget(parent), scope_(container, this), teamId_(teamId), port_(std::move(port)) {
  setObjectName(port_.keyPrefix);
  setFocusPolicy(Qt::StrongFocus);
  const TeamMembersTexts s = port_.texts(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(s.title);
  QPointer<TeamMembersScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), self->port_.area);
  });
  column->addWidget(bar_);

  stack_ = new QStackedWidget(this);
  loading_ = teamCentred(teamSpinner(port_.keyPrefix + u"-loading"_s, 28, 2.5, this), stack_);
  error_ = teamFailurePage(
      {.keyPrefix = port_.keyPrefix, .title = s.loadFailed, .retry = s.retry},
      [self] {
        if (self) self->scope_.container().invalidate((*self->port_.roster)(self->teamId_));
      },
      stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  const auto* roster = port_.roster;
  pull->setOnRefresh(PullToRefresh::atOnce(
      [pullContainer, roster, teamId] { pullContainer->invalidate((*roster)(teamId)); }));
  column->addWidget(pull, 1);
}

void TeamMembersScreen::setBody(QWidget* body) {
  body_ = body;
  stack_->addWidget(body_);
}

void TeamMembersScreen::start() {
  QPointer<TeamMembersScreen> self(this);
  const auto rerender = [self](const auto&) {
    if (self && self->started_) self->render();
  };
  scope_.watch((*port_.roster)(teamId_), rerender);
  scope_.watch(*port_.permissions, rerender);
  scope_.watch(currentUserIdProvider, rerender);
  started_ = true;
  render();
}

bool TeamMembersScreen::viewerMayManage() const {
  const auto me = scope_.read(currentUserIdProvider);
  const std::optional<qint64> userId = me.valueOrNull() ? *me.valueOrNull() : std::optional<qint64>();
  const auto permissions = scope_.read(*port_.permissions);
  const QSet<QString> codes = permissions.valueOrNull() ? *permissions.valueOrNull() : QSet<QString>();
  return port_.mayManage(userId, codes);
}

void TeamMembersScreen::render() {
  renderBar();
  const auto roster = scope_.read((*port_.roster)(teamId_));
  if (const QList<TeamMember>* members = roster.valueOrNull()) {
    showMembers(*members, viewerMayManage());
    stack_->setCurrentWidget(body_);
  } else if (roster.hasError() && (port_.failureWhileReloading || !roster.isLoading())) {
    stack_->setCurrentWidget(error_);
  } else {
    stack_->setCurrentWidget(loading_);
  }
}

void TeamMembersScreen::renderBar() {
  const bool manages = viewerMayManage();
  if (barManages_ == manages) return;
  barManages_ = manages;
  if (!manages) {
    bar_->topBar()->setEndIconButton(nullptr);
    return;
  }
  const TeamMembersTexts s = port_.texts(this);
  auto* add = new AuthTopBarIconButton(port_.addGlyph, s.addMembers);
  add->setObjectName(port_.keyPrefix + u"-add"_s);
  add->setToolTip(s.addMembers);
  QPointer<TeamMembersScreen> self(this);
  add->setOnTap([self] {
    if (!self) return;
    foundation::spawn(adaptivePush(self->scope_.container(), self, self->port_.addPath(self->teamId_),
                                   self->port_.addExtra),
                      self->port_.area);
  });
  bar_->topBar()->setEndIconButton(add);
}

void TeamMembersScreen::askToRemove(const TeamMember& member) {
  foundation::spawn(confirmRemove(member), port_.area);
}

QCoro::Task<> TeamMembersScreen::confirmRemove(TeamMember member) {
  QPointer<TeamMembersScreen> self(this);
  const TeamMembersTexts s = port_.texts(this);
  const QString name = port_.shownName(this, member);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.cancel,
                                .primaryKey = port_.removeConfirmKey};
  co_await showHalvorenDialog(this, port_.removeGlyph, s.removeTitle, port_.removeText(this, name), s.remove,
                              std::move(options));
  if (!*confirmed || !self) co_return;
  const TeamRefusalText refused = co_await port_.remove(&scope_.container(), teamId_, member.userId);
  if (!self) co_return;
  if (refused) {
    showAppToast(self, refused(self), {.kind = FeedbackKind::error});
  } else {
    showAppToast(self, s.removed);
  }
}

void TeamMembersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
