#include "app/features/forms/presentation/public_fill/public_form_fill_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/fill/form_fill_body.h"
#include "app/features/forms/presentation/fill/form_leave_guard.h"
#include "app/features/forms/presentation/public_fill/public_form_consent_step.h"
#include "app/features/forms/presentation/public_fill/public_form_member_flow.h"
#include "app/features/forms/presentation/public_fill/public_form_stage_views.h"
#include "app/features/forms/presentation/public_fill/public_form_success_view.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/questions/application/question_providers.h"
#include "app/l10n/forms_fill_strings.h"

#include "foundation/router/router.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/l10n/texts_locale.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

KitLabel* publicScreenText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  return label;
}

// The reason of a public view failure, when it is one of the public forms' own.
std::optional<PublicFormErrorReason> publicFormFailureReason(std::exception_ptr error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const PublicFormException& e) {
    return e.reason();
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

PublicFormFillScreen::PublicFormFillScreen(foundation::ProviderContainer& container, QString slug,
                                           qint64 formId, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)), formId_(formId) {
  setObjectName(u"public-form-screen"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  topBar_ = bar_->topBar();
  topBar_->setTitle(FormsFillStrings::of(parent ? parent : this).publicFormDefaultTitle());
  guard_ = new FormLeaveGuard(this, {.hasTypedAnswers = [this] { return hasTypedAnswers(); },
                                     .onDiscard = nullptr,
                                     .leave = [this] { back(); }});
  QPointer<PublicFormFillScreen> self(this);
  topBar_->setOnBack([self] {
    if (self) self->guard_->requestLeave();
  });
  layout_->addWidget(bar_);
  const auto rerender = [self](const auto&) {
    if (self) self->scheduleRender();
  };
  scope_.watch(publicFormViewProvider(PublicFormKey{slug_, formId_}), rerender);
  scope_.watch(authStateControllerProvider, rerender);
  scope_.watch(myWorkspaceMembershipIdForSlugProvider(slug_), rerender);
  render();
}

void PublicFormFillScreen::scheduleRender() {
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<PublicFormFillScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

void PublicFormFillScreen::render() {
  foundation::ProviderContainer& container = scope_.container();
  const foundation::AsyncValue<PublicFormView> viewValue =
      container.read(publicFormViewProvider(PublicFormKey{slug_, formId_}));
  const std::optional<PublicFormView> view =
      viewValue.valueOrNull() ? std::optional<PublicFormView>(*viewValue.valueOrNull()) : std::nullopt;
  if (submitted_) return showStage(Stage::success, view, std::nullopt);
  topBar_->setTitle(view ? view->title : FormsFillStrings::of(this).publicFormDefaultTitle());

  const bool failed = viewValue.hasError() && !viewValue.isLoading();
  const bool notPublic = failed && publicFormFailureReason(viewValue.error()) ==
                                       std::optional(PublicFormErrorReason::formNotFound);
  if (failed && !notPublic) {
    shownError_ = viewValue.error();
    return showStage(Stage::loadError, std::nullopt, std::nullopt);
  }
  // A reload that still holds a value keeps the current stage.
  if (!view && !notPublic) return showStage(Stage::loading, std::nullopt, std::nullopt);
  const std::optional<PublicFormView> known = notPublic ? std::nullopt : view;
  if (known && known->registration && !known->registration->isOpen())
    return showStage(Stage::gate, known, std::nullopt);

  const AuthState::Kind auth = container.read(authStateControllerProvider).kind();
  if (auth == AuthState::Kind::Unauthenticated) return showStage(Stage::authIntro, known, std::nullopt);
  if (auth == AuthState::Kind::AuthSessionResolving) return showStage(Stage::loading, known, std::nullopt);

  const foundation::AsyncValue<std::optional<qint64>> membership =
      container.read(myWorkspaceMembershipIdForSlugProvider(slug_));
  const std::optional<qint64>* id = membership.valueOrNull();
  if (membership.hasError() && !membership.isLoading())
    return showStage(Stage::membershipError, known, std::nullopt);
  if (!id) return showStage(Stage::loading, known, std::nullopt);
  if (!*id) return showStage(known ? Stage::consent : Stage::membersOnly, known, std::nullopt);
  showStage(Stage::member, known, **id);
}

void PublicFormFillScreen::showStage(Stage stage, const std::optional<PublicFormView>& view,
                                     std::optional<qint64> membership) {
  // The member flow and the consent step keep their state while the view reloads around them.
  const bool keep =
      shownStage_ == stage && (stage == Stage::member ? shownMembership_ == membership
                               : stage == Stage::consent || stage == Stage::success ? true
                                                                                    : shownView_ == view);
  if (keep && content_) return;
  shownStage_ = stage;
  shownView_ = view;
  shownMembership_ = membership;
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
  }
  bar_->setVisible(stage != Stage::success);
  switch (stage) {
    case Stage::loadError:
      content_ = buildLoadError(shownError_);
      break;
    case Stage::loading:
      content_ = new CentredMessage({.key = u"public-form"_s, .loading = true, .fillsArea = true}, this);
      break;
    case Stage::gate:
      content_ = buildGate(*view);
      break;
    case Stage::authIntro:
      content_ = buildAuthIntro(view);
      break;
    case Stage::membershipError:
    case Stage::membersOnly:
      content_ = buildRefusal(stage);
      break;
    case Stage::consent:
    case Stage::member:
    case Stage::success:
      content_ = buildFlow(stage, view, membership);
      break;
  }
  layout_->addWidget(content_, 1);
}

// The refusals: the membership could not be read (Retry), or the form is for members only.
QWidget* PublicFormFillScreen::buildRefusal(Stage stage) {
  const FormsFillStrings t = FormsFillStrings::of(this);
  foundation::ProviderContainer* c = &scope_.container();
  QPointer<PublicFormFillScreen> self(this);
  const QString slug = slug_;
  switch (stage) {
    case Stage::membershipError:
      return new CentredMessage(
          {.key = u"public-form-membership-error"_s,
           .title = t.publicFormMembershipError(),
           .action =
               MessageAction{
                   .label = t.formFillRetry(),
                   .onPressed = [c, slug] { c->invalidate(myWorkspaceMembershipIdForSlugProvider(slug)); }},
           .fillsArea = true},
          this);
    case Stage::membersOnly:
      return new CentredMessage({.key = u"public-form-members-only"_s,
                                 .title = t.publicFormMembersOnly(),
                                 .body = t.publicFormMembersOnlyHint(),
                                 .action = MessageAction{.label = t.publicFormBackToShowcase(),
                                                         .onPressed =
                                                             [self] {
                                                               if (self) self->goToShowcase();
                                                             }},
                                 .fillsArea = true},
                                this);
    default:
      break;
  }
  return nullptr;
}

// The steps of filling: joining the church (consent), the member's flow, and the success view.
QWidget* PublicFormFillScreen::buildFlow(Stage stage, const std::optional<PublicFormView>& view,
                                         std::optional<qint64> membership) {
  foundation::ProviderContainer* c = &scope_.container();
  QPointer<PublicFormFillScreen> self(this);
  const QString slug = slug_;
  const qint64 formId = formId_;
  switch (stage) {
    case Stage::consent:
      return new PublicFormConsentStep(*c,
                                       {.slug = slug,
                                        .view = *view,
                                        .onJoined =
                                            [c, slug] {
                                              c->invalidate(isWorkspaceMemberProvider(slug));
                                              c->invalidate(myWorkspaceMembershipIdForSlugProvider(slug));
                                            }},
                                       this);
    case Stage::member: {
      auto* memberFlow =
          new PublicFormMemberFlow(*c,
                                   {.slug = slug,
                                    .formId = formId,
                                    .workspaceId = *membership,
                                    .eventBrief = view ? view->eventBrief : std::nullopt,
                                    .onStateChanged =
                                        [c, slug, formId] {
                                          c->invalidate(publicFormViewProvider(PublicFormKey{slug, formId}));
                                        },
                                    .onSubmitted =
                                        [self] {
                                          if (!self) return;
                                          self->submitted_ = true;
                                          self->render();
                                        }},
                                   this);
      memberFlow->setObjectName(u"public-form-member-flow-"_s + QString::number(*membership));
      return memberFlow;
    }
    case Stage::success:
      return new PublicFormSuccessView(*c,
                                       {.slug = slug,
                                        .formId = formId,
                                        .kind = view ? view->kind : std::nullopt,
                                        .title = view ? std::optional<QString>(view->title) : std::nullopt,
                                        .eventBrief = view ? view->eventBrief : std::nullopt},
                                       this);
    default:
      break;
  }
  return nullptr;
}

QWidget* PublicFormFillScreen::buildGate(const PublicFormView& view) {
  const FormsFillStrings t = FormsFillStrings::of(this);
  const PublicFormGateTexts texts =
      publicFormGateTexts(t, *view.registration, QLocale(textsLocaleName(this)));
  auto* stage = new PublicFormStageList(
      scope_.container(), {.slug = slug_, .eventBrief = view.eventBrief, .bannerUrl = view.bannerUrl}, this);
  QWidget* host = stage->columnWidget();
  stage->column()->addSpacing(24);
  KitLabel* title = publicScreenText(texts.title, {22, QFont::Bold}, false, host);
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setObjectName(u"public-form-state-title"_s);
  stage->column()->addWidget(title);
  stage->column()->addSpacing(8);
  KitLabel* text = publicScreenText(texts.text, TextStyles::body, true, host);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setObjectName(u"public-form-state-text"_s);
  stage->column()->addWidget(text);
  stage->column()->addStretch(1);
  return stage;
}

QWidget* PublicFormFillScreen::buildAuthIntro(const std::optional<PublicFormView>& view) {
  const FormsFillStrings t = FormsFillStrings::of(this);
  auto* stage = new PublicFormStageList(scope_.container(),
                                        {.slug = slug_,
                                         .eventBrief = view ? view->eventBrief : std::nullopt,
                                         .bannerUrl = view ? view->bannerUrl : std::nullopt},
                                        this);
  QWidget* host = stage->columnWidget();
  QVBoxLayout* column = stage->column();
  const QString description = view ? view->description.value_or(QString()) : QString();
  if (!description.isEmpty()) {
    KitLabel* text = publicScreenText(description, TextStyles::body, false, host);
    text->setObjectName(u"public-form-description"_s);
    column->addWidget(text);
    column->addSpacing(20);
  }
  column->addWidget(publicScreenText(t.publicFormSignInText(), TextStyles::body, false, host));
  if (view && view->registration && view->registration->seatsLow) {
    column->addSpacing(12);
    KitLabel* low = publicScreenText(t.publicFormSeatsLow(), TextStyles::footnote, true, host);
    low->setObjectName(u"public-form-seats-low"_s);
    column->addWidget(low);
  }
  column->addSpacing(20);
  auto* button = new PrimaryButton(t.publicFormSignInButton(), host);
  button->setObjectName(u"public-form-auth-cta"_s);
  QPointer<PublicFormFillScreen> self(this);
  button->setOnPressed([self] {
    if (self) self->signIn();
  });
  column->addWidget(button);
  column->addStretch(1);
  return stage;
}

QWidget* PublicFormFillScreen::buildLoadError(std::exception_ptr error) {
  const FormsFillStrings t = FormsFillStrings::of(this);
  const bool gone = publicFormFailureReason(error) == std::optional(PublicFormErrorReason::showcaseGone);
  QPointer<PublicFormFillScreen> self(this);
  foundation::ProviderContainer* c = &scope_.container();
  const QString slug = slug_;
  const qint64 formId = formId_;
  MessageAction action =
      gone ? MessageAction{.key = u"public-form-error-to-showcase"_s,
                           .label = t.publicFormBackToShowcase(),
                           .onPressed =
                               [self] {
                                 if (self) self->goToShowcase();
                               }}
           : MessageAction{.key = u"public-form-error-retry"_s,
                           .label = t.formFillRetry(),
                           .onPressed = [c, slug, formId] {
                             c->invalidate(publicFormViewProvider(PublicFormKey{slug, formId}));
                           }};
  return new CentredMessage({.key = u"public-form-error"_s,
                             .title = gone ? t.publicFormUnavailable() : t.publicFormLoadFailed(),
                             .action = std::move(action),
                             .fillsArea = true},
                            this);
}

void PublicFormFillScreen::signIn() {
  foundation::ProviderContainer& container = scope_.container();
  // Once signed in, the router comes back here and the screen resumes at the membership check.
  container.read(pendingAuthReturnProvider.notifier())
      ->setState(AppRoutes::churchFormFillPath(slug_, formId_));
  container.read(appRouterProvider)->go(u"/auth/phone"_s);
}

bool PublicFormFillScreen::hasTypedAnswers() const {
  const auto* flow = qobject_cast<PublicFormMemberFlow*>(content_);
  return flow && flow->body() && flow->body()->hasTypedAnswers();
}

std::function<bool()> PublicFormFillScreen::popVeto() { return guard_->popVeto(); }

void PublicFormFillScreen::back() {
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router->canPop()) {
    router->pop();
    return;
  }
  goToShowcase();
}

void PublicFormFillScreen::goToShowcase() {
  scope_.read(appRouterProvider)->go(AppRoutes::churchVitrinePath(slug_));
}

void PublicFormFillScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void PublicFormFillScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Built before it joined the window: speak the window's language once it does.
    const bool stateful =
        qobject_cast<PublicFormMemberFlow*>(content_) || qobject_cast<PublicFormConsentStep*>(content_);
    if (!stateful) {
      shownStage_.reset();
      scheduleRender();
    }
  }
}

}  // namespace halvoren
