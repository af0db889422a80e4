#include "app/features/church/presentation/page/church_join_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/l10n/church_join_strings.h"
#include "app/splash/auth_layout/scroll_page_auth_switch.h"

#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kJoinColumnWidth = 480;
// The form card of the sign-in layout on wide windows.
constexpr int kJoinWideWidth = 460;

KitLabel* centredText(const QString& text, TextStyle style, QWidget* parent) {
  auto* label = new KitLabel(
      text, style, [](const QWidget* w) { return kitColors(w).labelPrimary; }, parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

bool isMissingChurch(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ChurchVitrineException& e) {
    return e.reason() == ChurchVitrineErrorReason::notFound;
  } catch (...) {
  }
  return false;
}

}  // namespace

ChurchJoinScreen::ChurchJoinScreen(foundation::ProviderContainer& container, QString slug, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)) {
  setObjectName(u"church-join-screen"_s);
  QPointer<ChurchJoinScreen> self(this);
  const auto back = [self] {
    if (self) self->back();
  };
  body_ =
      new RebuiltScrollPage({.maxWidth = kJoinColumnWidth, .margins = {16, 24, 16, 24}, .spacing = 16}, this);
  // Wide windows show the body in the sign-in layout's card, which scrolls it; narrow ones under the top bar.
  addScrollPageAuthSwitch(
      this, body_,
      {.onBack = back,
       .formMaxWidth = kJoinWideWidth,
       .title = [](QWidget* parent) { return ChurchJoinStrings::of(parent).churchJoinScreenTitle(); },
       .rebuild =
           [self] {
             if (self) self->render();
           }});
  // The first call comes back at once, inside the constructor: render after it.
  scope_.watch(churchVitrineProvider(slug_), [self](const auto&) {
    if (self)
      QMetaObject::invokeMethod(
          self,
          [self] {
            if (self) self->render();
          },
          Qt::QueuedConnection);
  });
  render();
}

void ChurchJoinScreen::render() {
  const ChurchJoinStrings s = ChurchJoinStrings::of(this);
  QPointer<ChurchJoinScreen> self(this);
  const foundation::AsyncValue<ChurchShowcase> church = scope_.read(churchVitrineProvider(slug_));
  const ChurchShowcase* showcase = church.valueOrNull();
  // A rebuild may start inside a handler of the old content: it leaves now and is deleted afterwards.
  const ScrollPage page = body_->begin(showcase == nullptr);
  QVBoxLayout* column = page.layout;
  QWidget* parent = page.column;

  if (showcase) {
    KitLabel* heading = centredText(s.churchJoinHeading(showcase->name), TextStyles::title, parent);
    heading->setObjectName(u"church-join-screen-heading"_s);
    column->addWidget(heading);
    column->addWidget(centredText(s.churchJoinComingSoon(), TextStyles::callout, parent));
    auto* open = new PrimaryButton(s.churchJoinOpenPage(), parent);
    open->setObjectName(u"church-join-open-page"_s);
    const QString slug = slug_;
    open->setOnPressed([self, slug] {
      if (self) self->scope_.read(appRouterProvider)->go(AppRoutes::churchVitrinePath(slug));
    });
    column->addWidget(open);
  } else if (church.hasError()) {
    const bool missing = isMissingChurch(church.error());
    KitLabel* text =
        centredText(missing ? s.churchUnavailable() : s.churchLoadFailed(), TextStyles::body, parent);
    text->setObjectName(u"church-join-screen-error"_s);
    column->addWidget(text);
    if (!missing) {
      auto* retry = new PrimaryButton(s.churchJoinRetry(), parent);
      retry->setObjectName(u"church-join-screen-retry"_s);
      retry->setOnPressed([self] {
        if (self) self->scope_.container().invalidate(churchVitrineProvider(self->slug_));
      });
      column->addWidget(retry);
    }
  } else {
    auto* spinner = new Spinner(parent);
    spinner->setObjectName(u"church-join-screen-loading"_s);
    spinner->setFixedSize(28, 28);
    // In the card the spinner keeps 28 above and below; the phone page centres it.
    if (!body_->scrolls()) column->addSpacing(28 - column->spacing());
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    if (!body_->scrolls()) column->addSpacing(28 - column->spacing());
  }
  body_->end();
}

void ChurchJoinScreen::back() {
  auto router = scope_.read(appRouterProvider);
  if (router->canPop()) {
    router->pop();
    return;
  }
  const bool signedOut = scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated;
  router->go(signedOut ? u"/market"_s : u"/home"_s);
}

void ChurchJoinScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
