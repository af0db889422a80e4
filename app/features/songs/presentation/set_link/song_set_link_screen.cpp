#include "app/features/songs/presentation/set_link/song_set_link_screen.h"

#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/application/workspace_switch_controller.h"
#include "app/features/songs/presentation/set_screen/song_set_screen.h"
#include "app/l10n/songs_set_link_strings.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSetLinkArea = u"[SongSetLink]"_s;

SongSetLinkChurchPage setLinkChurchPage(const foundation::AsyncValue<ChurchShowcase>& page) {
  if (page.hasValue()) return SongSetLinkChurchPage::loaded;
  if (!page.hasError() || page.isLoading()) return SongSetLinkChurchPage::loading;
  try {
    std::rethrow_exception(page.error());
  } catch (const ChurchVitrineException& e) {
    if (e.reason() == ChurchVitrineErrorReason::notFound) return SongSetLinkChurchPage::notFound;
  } catch (...) {
  }
  return SongSetLinkChurchPage::failed;
}

}  // namespace

SongSetLinkScreen::SongSetLinkScreen(foundation::ProviderContainer& container, QString slug, qint64 setId,
                                     QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)), setId_(setId) {
  setObjectName(u"song-set-link-screen"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(SongsSetLinkStrings::of(parent ? parent : this).songSetLinkTitle());
  QPointer<SongSetLinkScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  layout_->addWidget(bar_);
  const auto rerender = [self](const auto&) {
    if (self) self->scheduleRender();
  };
  scope_.watch(authStateControllerProvider, rerender);
  scope_.watch(myWorkspaceMembershipIdForSlugProvider(slug_), rerender);
  scope_.watch(activeWorkspaceIdProvider, rerender);
  render();
}

SongSetLinkFacts SongSetLinkScreen::facts() const {
  foundation::ProviderContainer& c = scope_.container();
  SongSetLinkFacts f;
  f.session = c.read(authStateControllerProvider).kind();
  const foundation::AsyncValue<std::optional<qint64>> membership =
      c.read(myWorkspaceMembershipIdForSlugProvider(slug_));
  if (membership.hasError() && !membership.isLoading()) {
    f.membership = SongSetLinkLookup::failed;
  } else if (const std::optional<qint64>* id = membership.valueOrNull()) {
    f.membership = SongSetLinkLookup::found;
    f.workspaceId = *id;
  }
  if (churchWatched_) f.churchPage = setLinkChurchPage(c.read(churchVitrineProvider(slug_)));
  f.activeWorkspaceId = c.read(activeWorkspaceIdProvider);
  f.switchFailed = switchFailed_ && underWorkspace_ == f.workspaceId;
  return f;
}

void SongSetLinkScreen::scheduleRender() {
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<SongSetLinkScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

void SongSetLinkScreen::render() {
  SongSetLinkDecision decision = decideSongSetLink(facts());
  if (decision.needsChurchPage && !churchWatched_) {
    // The church's page is read only for a user who is not a member.
    churchWatched_ = true;
    QPointer<SongSetLinkScreen> self(this);
    scope_.watch(churchVitrineProvider(slug_), [self](const auto&) {
      if (self) self->scheduleRender();
    });
    decision = decideSongSetLink(facts());
  }
  if (decision.workspaceId != underWorkspace_) {
    underWorkspace_ = decision.workspaceId;
    switchStarted_ = false;
    switchFailed_ = false;
  }
  if (decision.switchWanted && underWorkspace_ && !switchStarted_) startSwitch(*underWorkspace_);
  showDecision(decision);
}

void SongSetLinkScreen::showDecision(const SongSetLinkDecision& decision) {
  if (content_ && shownView_ == decision.view && shownWorkspace_ == decision.workspaceId) return;
  shownView_ = decision.view;
  shownWorkspace_ = decision.workspaceId;
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
  }
  if (decision.view == SongSetLinkView::set) {
    // The set's own screen with its own bar; its back leads to the sets list.
    bar_->hide();
    content_ = new SongSetScreen(scope_.container(), setId_, std::nullopt, {}, this);
  } else {
    bar_->show();
    content_ = decision.view == SongSetLinkView::loading
                   ? new CentredMessage({.key = u"song-set-link"_s, .loading = true, .fillsArea = true}, this)
                   : buildMessage(decision.view);
  }
  layout_->addWidget(content_, 1);
  content_->show();
}

QWidget* SongSetLinkScreen::buildMessage(SongSetLinkView view) {
  const SongsSetLinkStrings t = SongsSetLinkStrings::of(this);
  QPointer<SongSetLinkScreen> self(this);
  foundation::ProviderContainer* c = &scope_.container();
  CentredMessageArgs args;
  switch (view) {
    case SongSetLinkView::signIn:
      args = {.key = u"song-set-link-sign-in"_s,
              .title = t.songSetLinkSignInTitle(),
              .body = t.songSetLinkSignInBody(),
              .action = MessageAction{
                  .label = t.songSetLinkSignIn(), .look = MessageAction::Look::primary, .onPressed = [self] {
                    if (self) self->signIn();
                  }}};
      break;
    case SongSetLinkView::membershipError:
      // The lookup reads the user's workspaces: fetching them again runs it again.
      args = {.key = u"song-set-link-membership-error"_s,
              .title = t.songSetLinkMembershipError(),
              .action = MessageAction{.label = t.songSetLinkRetry(),
                                      .look = MessageAction::Look::secondary,
                                      .onPressed = [c] { c->invalidate(myWorkspacesProvider); }}};
      break;
    case SongSetLinkView::organisationGone:
      args = {.key = u"song-set-link-org-gone"_s,
              .title = t.songSetLinkOrganisationGoneTitle(),
              .body = t.songSetLinkOrganisationGoneBody()};
      break;
    case SongSetLinkView::membersOnly:
      args = {.key = u"song-set-link-no-access"_s,
              .title = t.songSetLinkMembersOnlyTitle(),
              .body = t.songSetLinkMembersOnlyBody(),
              .action = MessageAction{.label = t.songSetLinkChurchPage(),
                                      .look = MessageAction::Look::secondary,
                                      .onPressed = [self] {
                                        if (self) self->goToChurch();
                                      }}};
      break;
    case SongSetLinkView::switchError:
      args = {.key = u"song-set-link-switch-error"_s,
              .title = t.songSetLinkSwitchError(),
              .action = MessageAction{
                  .label = t.songSetLinkRetry(), .look = MessageAction::Look::secondary, .onPressed = [self] {
                    if (self) self->retrySwitch();
                  }}};
      break;
    case SongSetLinkView::loading:
    case SongSetLinkView::set:
      break;
  }
  args.fillsArea = true;
  return new CentredMessage(std::move(args), this);
}

void SongSetLinkScreen::startSwitch(qint64 workspaceId) {
  switchStarted_ = true;
  switchFailed_ = false;
  // After this build, and only while the screen still waits under that workspace.
  QPointer<SongSetLinkScreen> self(this);
  QTimer::singleShot(0, this, [self, workspaceId] {
    if (!self || self->underWorkspace_ != workspaceId || self->shownView_ != SongSetLinkView::loading) return;
    foundation::spawn(self->runSwitch(workspaceId), kSetLinkArea);
  });
}

QCoro::Task<> SongSetLinkScreen::runSwitch(qint64 workspaceId) {
  auto controller = scope_.container().read(workspaceSwitchControllerProvider.notifier());
  auto alive = lifetime_.token();
  bool switched = false;
  try {
    switched = co_await controller->switchTo(workspaceId);
  } catch (...) {
    // A switch that could not even start is a failed one: the user gets Retry, never a spinner for ever.
    switched = false;
  }
  if (!alive) co_return;
  if (!switched && underWorkspace_ == workspaceId && switchStarted_) {
    switchFailed_ = true;
    scheduleRender();
  }
}

void SongSetLinkScreen::retrySwitch() {
  switchStarted_ = false;
  switchFailed_ = false;
  render();
}

void SongSetLinkScreen::signIn() {
  foundation::ProviderContainer& c = scope_.container();
  // Once signed in, the router comes back to this link and the gates run again from the membership.
  c.read(pendingAuthReturnProvider.notifier())->setState(AppRoutes::churchSongSetPath(slug_, setId_));
  c.read(appRouterProvider)->go(u"/auth/phone"_s);
}

void SongSetLinkScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, AppRoutes::churchVitrinePath(slug_)),
                    kSetLinkArea);
}

void SongSetLinkScreen::goToChurch() {
  scope_.read(appRouterProvider)->go(AppRoutes::churchVitrinePath(slug_));
}

void SongSetLinkScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void SongSetLinkScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Built before it joined the window: the gate's texts follow the window's language once it does.
    bar_->topBar()->setTitle(SongsSetLinkStrings::of(this).songSetLinkTitle());
    if (shownView_ != SongSetLinkView::set) {
      shownView_.reset();
      scheduleRender();
    }
  }
}

}  // namespace halvoren
