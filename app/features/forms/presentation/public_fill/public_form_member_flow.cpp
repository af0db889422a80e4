#include "app/features/forms/presentation/public_fill/public_form_member_flow.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_item_drafts.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/application/my_form_submissions_controller.h"
#include "app/features/forms/presentation/fill/already_submitted_body.h"
#include "app/features/forms/presentation/fill/form_fill_body.h"
#include "app/features/forms/presentation/fill/form_fill_draft_link.h"
#include "app/features/forms/presentation/fill/form_submit_refusal.h"
#include "app/features/forms/presentation/public_fill/public_form_stage_views.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/application/workspace_switch_controller.h"
#include "app/l10n/errors_strings.h"
#include "app/l10n/forms_fill_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMemberFlowArea = u"[PublicFormMember]"_s;

}  // namespace

PublicFormMemberFlow::PublicFormMemberFlow(foundation::ProviderContainer& container,
                                           PublicFormMemberFlowArgs args, QWidget* parent)
    : QWidget(parent), scope_(container, this), args_(std::move(args)) {
  setObjectName(u"public-form-member-flow"_s);
  draftLink_ = std::make_unique<FormFillDraftLink>(container.read(paneItemDraftsProvider), args_.formId);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  QPointer<PublicFormMemberFlow> self(this);
  const auto rerender = [self](const auto&) {
    if (self) self->scheduleRender();
  };
  scope_.watch(activeWorkspaceIdProvider, rerender);
  scope_.watch(workspaceSwitchControllerProvider, rerender);
  render();
}

PublicFormMemberFlow::~PublicFormMemberFlow() {
  lifetime_.end();
  // What the member entered waits for the next screen of the form, unless it was sent.
  draftLink_->release();
}

void PublicFormMemberFlow::scheduleRender() {
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<PublicFormMemberFlow> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

void PublicFormMemberFlow::render() {
  foundation::ProviderContainer& container = scope_.container();
  if (container.read(activeWorkspaceIdProvider) == std::optional<qint64>(args_.workspaceId)) {
    if (!watchingFill_) {
      // The member fill view is read only under the organization's workspace.
      watchingFill_ = true;
      QPointer<PublicFormMemberFlow> self(this);
      scope_.watch(formFillViewProvider(args_.formId), [self](const auto&) {
        if (self) self->scheduleRender();
      });
    }
    const foundation::AsyncValue<FormFill> value = container.read(formFillViewProvider(args_.formId));
    const FormFill* fill = value.valueOrNull();
    if (fill && !(value.hasError() && !value.isLoading())) {
      return showView(fill->mySubmission && !showAgain_ ? View::alreadySubmitted : View::form, fill);
    }
    if (value.hasError() && !value.isLoading() && shownView_ == View::form && body_) {
      // A failed reload keeps the editor and what the member entered; the banner says what went wrong.
      const FormsFillStrings t = FormsFillStrings::of(this);
      body_->setErrorText(
          formLoadErrorText(t, ErrorsStrings::of(this), value.error(), t.publicFormLoadFailed()));
      return;
    }
    if (value.isLoading()) {
      if (shownView_ == View::failed || shownView_ == View::form || shownView_ == View::alreadySubmitted)
        return;
      return showView(View::loading, nullptr);
    }
    return showView(View::failed, nullptr);
  }
  const WorkspaceSwitchState switchState = container.read(workspaceSwitchControllerProvider);
  if (switchState.phase == WorkspaceSwitchPhase::error) return showView(View::switchFailed, nullptr);
  ensureSwitchStarted();
  showView(View::switching, nullptr);
}

void PublicFormMemberFlow::ensureSwitchStarted() {
  if (switchStarted_) return;
  switchStarted_ = true;
  QPointer<PublicFormMemberFlow> self(this);
  const qint64 workspaceId = args_.workspaceId;
  QTimer::singleShot(0, this, [self, workspaceId] {
    if (!self) return;
    std::shared_ptr<WorkspaceSwitchController> controller =
        self->scope_.container().read(workspaceSwitchControllerProvider.notifier());
    // The flow follows the active workspace and the controller's state; the outcome itself is not needed.
    foundation::spawn([controller, workspaceId] { return controller->switchTo(workspaceId); },
                      kMemberFlowArea);
  });
}

void PublicFormMemberFlow::retrySwitch() {
  switchStarted_ = false;
  ensureSwitchStarted();
  showView(View::switching, nullptr);
}

void PublicFormMemberFlow::showView(View view, const FormFill* fill) {
  if (shownView_ == view && (!fill || (shownFill_ && *shownFill_ == *fill))) return;
  if (view == View::form && shownView_ == View::form && body_ && shownFill_ && fill &&
      shownFill_->fields == fill->fields) {
    // A reload of the same form keeps the member's answers in the editor.
    shownFill_ = *fill;
    body_->setFill(*fill);
    return;
  }
  const std::optional<QString> errorText = body_ ? body_->errorText() : std::nullopt;
  // The old body is handed on before it goes: a changed form's new body takes what the member entered.
  if (body_) draftLink_->release();
  shownView_ = view;
  shownFill_ = fill ? std::optional<FormFill>(*fill) : std::nullopt;
  body_ = nullptr;
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  const FormsFillStrings t = FormsFillStrings::of(this);
  foundation::ProviderContainer* c = &scope_.container();
  QPointer<PublicFormMemberFlow> self(this);
  const qint64 formId = args_.formId;
  switch (view) {
    case View::switching:
    case View::loading:
      content_ = new CentredMessage({.key = u"public-form"_s, .loading = true, .fillsArea = true}, this);
      break;
    case View::switchFailed:
      content_ = new CentredMessage({.key = u"public-form-switch-error"_s,
                                     .title = t.publicFormMembershipError(),
                                     .action = MessageAction{.label = t.formFillRetry(),
                                                             .onPressed =
                                                                 [self] {
                                                                   if (self) self->retrySwitch();
                                                                 }},
                                     .fillsArea = true},
                                    this);
      break;
    case View::failed: {
      const foundation::AsyncValue<FormFill> value = c->read(formFillViewProvider(formId));
      content_ = new CentredMessage(
          {.key = u"public-form-fill-error"_s,
           .title = formLoadErrorText(t, ErrorsStrings::of(this), value.error(), t.publicFormLoadFailed()),
           .action = MessageAction{.label = t.formFillRetry(),
                                   .onPressed = [c, formId] { c->invalidate(formFillViewProvider(formId)); }},
           .fillsArea = true},
          this);
      break;
    }
    case View::alreadySubmitted:
    case View::form:
      content_ = buildStage(view, *fill, errorText);
      break;
  }
  layout_->addWidget(content_);
}

// The form's stage: what the member sent already (with "Back to the church"), or the form to fill.
QWidget* PublicFormMemberFlow::buildStage(View view, const FormFill& fill,
                                          const std::optional<QString>& errorText) {
  const FormsFillStrings t = FormsFillStrings::of(this);
  foundation::ProviderContainer* c = &scope_.container();
  QPointer<PublicFormMemberFlow> self(this);
  const qint64 formId = args_.formId;
  const QString slug = args_.slug;
  auto* stage = new PublicFormStageList(
      *c, {.slug = slug, .eventBrief = args_.eventBrief, .bannerUrl = fill.bannerUrl}, this);
  QWidget* host = stage->columnWidget();
  if (view == View::alreadySubmitted) {
    auto* back = new KitTextButton(host);
    back->setText(t.publicFormBackToShowcase());
    back->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    back->setObjectName(u"public-form-already-submitted-showcase"_s);
    back->setOnTap([c, slug] { c->read(appRouterProvider)->go(AppRoutes::churchVitrinePath(slug)); });
    stage->column()->addWidget(new AlreadySubmittedBody({.submission = *fill.mySubmission,
                                                         .onAnswerAgain =
                                                             [self] {
                                                               if (!self) return;
                                                               self->showAgain_ = true;
                                                               self->render();
                                                             },
                                                         .kind = fill.kind,
                                                         .title = fill.title,
                                                         .extra = back},
                                                        host));
  } else {
    FormFillBodyOptions options;
    options.formId = formId;
    options.blockedKey = u"public-form-blocked-banner"_s;
    options.errorKey = u"public-form-error-banner"_s;
    options.submitKey = u"public-form-submit"_s;
    options.attendeesSlug = slug;
    options.invalidateConsent = [c, slug] { c->invalidate(joinDocumentsPreviewProvider(slug)); };
    options.onSubmitted = [self] {
      if (self) self->onSubmitted();
    };
    options.onRefused = [self](const FormsException& e) {
      if (self) self->onRefused(e);
    };
    body_ = new FormFillBody(*c, fill, std::move(options), host);
    if (errorText) body_->setErrorText(errorText);
    stage->column()->addWidget(body_);
    draftLink_->attach(body_);
  }
  stage->column()->addStretch(1);
  return stage;
}

void PublicFormMemberFlow::onSubmitted() {
  draftLink_->drop();  // sent: nothing of it is handed on
  foundation::ProviderContainer& container = scope_.container();
  container.invalidate(myFormSubmissionsControllerProvider);
  container.invalidate(churchVitrineProvider(args_.slug));
  container.invalidate(availableFormsProvider);
  if (args_.onSubmitted) args_.onSubmitted();
}

void PublicFormMemberFlow::onRefused(const FormsException& exception) {
  foundation::ProviderContainer& container = scope_.container();
  const FormSubmitRefusal refusal =
      formSubmitRefusal(FormsFillStrings::of(this), ErrorsStrings::of(this), exception,
                        body_ ? body_->fill().fields : QList<FormFillField>());
  switch (refusal.effect) {
    case FormRefusalEffect::registrationClosed:
      if (args_.onStateChanged) args_.onStateChanged();
      break;
    case FormRefusalEffect::reloadForm:
      container.invalidate(formFillViewProvider(args_.formId));
      break;
    case FormRefusalEffect::reloadConsent:
      container.invalidate(joinDocumentsPreviewProvider(args_.slug));
      break;
    case FormRefusalEffect::formGone:
    case FormRefusalEffect::none:
      break;
  }
  if (body_) body_->setErrorText(refusal.text);
}

}  // namespace halvoren
