#include "app/features/church/presentation/page/church_vitrine_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/after_next_frame.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/page/church_vitrine_body.h"
#include "app/features/church/presentation/rows/vitrine_error_body.h"
#include "app/l10n/church_page_strings.h"
#include "app/splash/signed_out_notice.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kScreenArea = u"[ChurchPage]"_s;
constexpr char32_t kSignInGlyph = 0xE4C2;  // user

QWidget* vitrineSpinnerPage(const QString& key, QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setObjectName(key);
  spinner->setFixedSize(28, 28);
  spinner->setStyle(colors(page).accent, 2.5);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

}  // namespace

VitrineJoinAffordance resolveVitrineAffordance(AuthState::Kind session,
                                               const foundation::AsyncValue<bool>& member) {
  if (session == AuthState::Kind::Unauthenticated) return VitrineJoinAffordance::signInToJoin;
  if (member.hasError() && !member.isLoading()) return VitrineJoinAffordance::joinAsGuest;
  if (member.isLoading() || !member.hasValue()) return VitrineJoinAffordance::none;
  return *member.valueOrNull() ? VitrineJoinAffordance::none : VitrineJoinAffordance::joinAsGuest;
}

ChurchVitrineScreen::ChurchVitrineScreen(foundation::ProviderContainer& container, QString slug,
                                         bool autoOpenJoin, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)), autoOpenJoin_(autoOpenJoin) {
  setObjectName(u"church-vitrine-screen"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(std::nullopt);
  QPointer<ChurchVitrineScreen> self(this);
  bar->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  signIn_ = new AuthTopBarIconButton(kSignInGlyph, ChurchPageStrings::of(this).churchPageSignIn());
  signIn_->setObjectName(u"church-vitrine-sign-in"_s);
  signIn_->setOnTap([self] {
    if (self) self->signIn();
  });
  bar->topBar()->setEndIconButton(signIn_);
  column->addWidget(bar);
  area_ = new QWidget(this);
  auto* areaLayout = new QVBoxLayout(area_);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(area_, 1);

  scope_.watch(authStateControllerProvider, [self](const AuthState& state) {
    if (!self) return;
    self->session_ = state.kind();
    self->signIn_->setVisible(self->signedOut());
    if (self->signedOut() && !self->noticeShown_) {
      self->noticeShown_ = true;
      self->notice_ = afterNextFrame(*self->scope_.read(foundation::clockProvider), [self] {
        if (self) showSignedOutNotice(self, self->scope_.container());
      });
    }
    self->render();
  });
  // The provider answers false without a request while signed out.
  scope_.watch(churchMembershipProvider(slug_), [self](const foundation::AsyncValue<bool>& member) {
    if (!self) return;
    self->member_ = member;
    self->render();
  });
  scope_.watch(churchVitrineProvider(slug_), [self](const foundation::AsyncValue<ChurchShowcase>& value) {
    if (!self) return;
    self->showcase_ = value;
    self->shownAffordance_.reset();
    self->render();
  });
}

bool ChurchVitrineScreen::signedOut() const { return session_ == AuthState::Kind::Unauthenticated; }

VitrineJoinAffordance ChurchVitrineScreen::affordance() const {
  return resolveVitrineAffordance(session_, member_);
}

QWidget* ChurchVitrineScreen::signInButton() const { return signedOut() ? signIn_ : nullptr; }

void ChurchVitrineScreen::render() {
  const VitrineJoinAffordance way = affordance();
  const bool loaded = showcase_.hasValue() && !showcase_.hasError();
  // A loaded page is built again only when its way in changes, so that it keeps its scroll.
  if (loaded && content_ && shownAffordance_ == way) {
    maybeAutoOpenJoinSheet();
    return;
  }
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
  }
  shownAffordance_.reset();
  if (showcase_.hasError() && !showcase_.isLoading()) {
    content_ = new VitrineErrorBody(scope_.container(), showcase_.error(), slug_, area_);
    content_->setObjectName(u"church-vitrine-error"_s);
  } else if (loaded) {
    content_ = new ChurchVitrineBody(scope_.container(), *showcase_.valueOrNull(), way,
                                     QMargins(0, 16, 0, 16), nullptr, area_);
    shownAffordance_ = way;
  } else {
    content_ = vitrineSpinnerPage(u"church-vitrine-loading"_s, area_);
  }
  area_->layout()->addWidget(content_);
  content_->show();
  maybeAutoOpenJoinSheet();
}

void ChurchVitrineScreen::maybeAutoOpenJoinSheet() {
  if (!autoOpenJoin_ || joinSheetAutoOpened_) return;
  if (!showcase_.hasValue() || showcase_.hasError()) return;
  if (affordance() == VitrineJoinAffordance::none) return;
  joinSheetAutoOpened_ = true;
  const QString name = showcase_.valueOrNull()->name;
  QPointer<ChurchVitrineScreen> self(this);
  // After the current frame, and only while the page is still shown.
  QTimer::singleShot(0, this, [self, name] {
    if (!self || !self->isVisible()) return;
    self->scope_.read(churchJoinSheetOpenerProvider)(self, self->scope_.container(), name, self->slug_);
  });
}

void ChurchVitrineScreen::back() {
  const QString fallback = signedOut() ? u"/market"_s : u"/home"_s;
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, fallback), kScreenArea);
}

void ChurchVitrineScreen::signIn() {
  foundation::ProviderContainer& c = scope_.container();
  c.read(pendingAuthReturnProvider.notifier())->setState(AppRoutes::churchVitrinePath(slug_));
  const QString name = showcase_.hasValue() ? showcase_.valueOrNull()->name : slug_;
  c.read(pendingChurchJoinProvider.notifier())->setState(PendingChurchJoinRequest{std::nullopt, name, slug_});
  foundation::spawn(c.read(appRouterProvider)->push(u"/auth/phone"_s), kScreenArea);
}

void ChurchVitrineScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
