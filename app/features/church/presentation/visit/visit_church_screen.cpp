#include "app/features/church/presentation/visit/visit_church_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/church/presentation/rows/showcase_section_label.h"
#include "app/features/church/presentation/rows/vitrine_error_body.h"
#include "app/features/church/presentation/visit/visit_cards.h"
#include "app/l10n/church_visit_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kVisitArea = u"[Visit]"_s;

}  // namespace

VisitLoadedBody::VisitLoadedBody(foundation::ProviderContainer& container, const ChurchShowcase& showcase,
                                 bool signedOut, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"visit-body"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const ChurchVisitStrings s = ChurchVisitStrings::of(this);
  const auto section = [this, layout](const QString& caption, QWidget* card) {
    layout->addWidget(new ShowcaseSectionLabel(caption, this));
    layout->addWidget(card);
    layout->addSpacing(16);
  };
  if (!showcase.serviceSlots.isEmpty()) {
    section(s.churchVisitServiceTimes(),
            new VisitScheduleCard(container, showcase.serviceSlots, showcase.timezone, this));
  }
  const std::optional<VisitInfo>& info = showcase.visitInfo;
  if (info && !info->steps.isEmpty()) section(s.churchVisitHowItGoes(), new HowItGoesCard(info->steps, this));
  if (showcase.address) section(s.churchVisitAddress(), new VisitAddressCard(container, showcase, this));
  if (info && !info->amenities.isEmpty())
    section(s.churchVisitAmenities(), new AmenitiesWrap(info->amenities, this));
  if (info && !info->faq.isEmpty()) section(s.churchVisitFaq(), new VisitFaqCard(info->faq, this));
  if (signedOut) {
    auto* signIn = new PrimaryButton(s.churchVisitSignIn(), this);
    signIn->setObjectName(u"visit-sign-in"_s);
    foundation::ProviderContainer* c = &container;
    const QString back = AppRoutes::churchVisitPath(showcase.slug);
    signIn->setOnPressed([c, back] {
      c->read(pendingAuthReturnProvider.notifier())->setState(back);
      foundation::spawn(c->read(appRouterProvider)->push(u"/auth/phone"_s), kVisitArea);
    });
    layout->addWidget(signIn);
  }
}

VisitChurchScreen::VisitChurchScreen(foundation::ProviderContainer& container, QString slug, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)) {
  setObjectName(u"visit-church-screen"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(ChurchVisitStrings::of(this).churchVisitTitle());
  QPointer<VisitChurchScreen> self(this);
  bar->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  column->addWidget(bar);
  body_ = new RebuiltScrollPage({.maxWidth = 720, .margins = {16, 16, 16, 24}, .spacing = 0}, this);
  column->addWidget(body_, 1);

  scope_.watch(churchVitrineProvider(slug_), [self](const foundation::AsyncValue<ChurchShowcase>& value) {
    if (!self) return;
    self->showcase_ = value;
    self->render();
  });
  scope_.listen(authStateControllerProvider,
                [self](const std::optional<AuthState>& before, const AuthState& after) {
                  const bool wasOut = before && before->kind() == AuthState::Kind::Unauthenticated;
                  const bool isOut = after.kind() == AuthState::Kind::Unauthenticated;
                  if (self && wasOut != isOut) self->render();
                });
}

bool VisitChurchScreen::signedOut() const {
  return scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
}

void VisitChurchScreen::render() {
  // A reload keeps the page it has (another page may refresh the same church); a retry after a failure
  // shows the spinner.
  const bool loaded = showcase_.hasValue();
  const bool failed = !loaded && showcase_.hasError() && !showcase_.isLoading();
  const ScrollPage page = body_->begin(!loaded);
  if (loaded) {
    page.layout->addWidget(
        new VisitLoadedBody(scope_.container(), *showcase_.valueOrNull(), signedOut(), page.column));
  } else if (failed) {
    page.layout->addWidget(new VitrineErrorBody(scope_.container(), showcase_.error(), slug_, page.column));
  } else {
    auto* spinner = new Spinner(page.column);
    spinner->setObjectName(u"visit-loading"_s);
    spinner->setFixedSize(28, 28);
    spinner->setStyle(colors(this).accent, 2.5);
    page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  }
  body_->end();
}

void VisitChurchScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, AppRoutes::churchVitrinePath(slug_)),
                    kVisitArea);
}

void VisitChurchScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
