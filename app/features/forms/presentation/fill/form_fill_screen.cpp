#include "app/features/forms/presentation/fill/form_fill_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_item_drafts.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/application/my_form_submissions_controller.h"
#include "app/features/forms/presentation/fill/already_submitted_body.h"
#include "app/features/forms/presentation/fill/form_banner.h"
#include "app/features/forms/presentation/fill/form_fill_body.h"
#include "app/features/forms/presentation/fill/form_fill_draft_link.h"
#include "app/features/forms/presentation/fill/form_leave_guard.h"
#include "app/features/forms/presentation/fill/form_submit_refusal.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/l10n/errors_strings.h"
#include "app/l10n/forms_fill_strings.h"

#include "foundation/async/spawn.h"

#include "app/core/theme/halvoren_colors.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kFillScreenArea = u"[FormFill]"_s;

}  // namespace

FormFillScreen::FormFillScreen(foundation::ProviderContainer& container, FormFillScreenArgs args,
                               QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      value_(foundation::AsyncValue<FormFill>::loading()) {
  setObjectName(u"form-fill-screen"_s);
  draftLink_ = std::make_unique<FormFillDraftLink>(container.read(paneItemDraftsProvider), args_.formId);
  guard_ = new FormLeaveGuard(this, {.hasTypedAnswers = [this] { return hasTypedAnswers(); },
                                     .onDiscard = [this] { discardDraft(); },
                                     .leave = [this] { leave(); }});
  QPointer<FormFillScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(
      args_.title.value_or(FormsFillStrings::of(parent ? parent : this).formFillDefaultTitle()));
  topBar_->setOnBack([self] {
    if (self) self->guard_->requestLeave();
  });
  auto* pagesHost = new QWidget(this);
  pages_ = new QStackedLayout(pagesHost);
  centred_ = new RebuiltScrollPage({.maxWidth = kColumnWidth, .margins = {16, 16, 16, 28}, .spacing = 12},
                                   pagesHost);
  pages_->addWidget(centred_);
  contentArea_ = makeTransparentScrollArea(pagesHost);
  contentArea_->setObjectName(u"form-fill-content"_s);
  pages_->addWidget(contentArea_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(pagesHost, 1);

  scope_.watch(formFillViewProvider(args_.formId), [self](const foundation::AsyncValue<FormFill>& value) {
    if (!self) return;
    self->value_ = value;
    // Values arrive from inside taps and awaits; the page is rebuilt after them.
    QTimer::singleShot(0, self, [self] {
      if (self) self->render();
    });
  });
  render();
}

FormFillScreen::~FormFillScreen() {
  lifetime_.end();
  // What the member entered waits for the next screen of the form, unless it was sent or thrown away.
  draftLink_->release();
}

void FormFillScreen::discardDraft() { draftLink_->drop(); }

void FormFillScreen::render() {
  const FormsFillStrings t = FormsFillStrings::of(this);
  const FormFill* fill = value_.valueOrNull();
  topBar_->setTitle(fill ? fill->title : args_.title.value_or(t.formFillDefaultTitle()));
  // A reload keeps what is on screen (the form, or the failure) until it ends.
  if (fill && !(value_.hasError() && !value_.isLoading())) return showFill(*fill);
  if (value_.hasError() && !value_.isLoading() && shownMode_ == Mode::form && body_) {
    // A reload that failed (after a refusal, or a retry) keeps the editor and what the member entered: the
    // banner above the button says what went wrong, and sending again needs no reload.
    body_->setErrorText(
        formLoadErrorText(t, ErrorsStrings::of(this), value_.error(), t.formFillLoadFailed()));
    return;
  }
  if (value_.isLoading()) {
    if (shownMode_) return;
    return showCentred(Mode::loading);
  }
  showCentred(Mode::failed);
}

void FormFillScreen::showCentred(Mode mode) {
  shownMode_ = mode;
  shownFill_.reset();
  if (body_) draftLink_->release();
  body_ = nullptr;
  const FormsFillStrings t = FormsFillStrings::of(this);
  const ScrollPage page = centred_->begin(/*centred=*/true);
  if (mode == Mode::loading) {
    auto* spinner = new Spinner(page.column);
    spinner->setObjectName(u"form-fill-loading"_s);
    page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  } else {
    auto* text = new KitLabel(
        formLoadErrorText(t, ErrorsStrings::of(this), value_.error(), t.formFillLoadFailed()),
        TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, page.column);
    text->setObjectName(u"form-fill-error"_s);
    text->setMaxLines(0);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    page.layout->addWidget(text);
    auto* retry = new SecondaryButton(t.formFillRetry(), page.column);
    retry->setObjectName(u"form-fill-error-retry"_s);
    foundation::ProviderContainer* c = &scope_.container();
    const qint64 formId = args_.formId;
    retry->setOnPressed([c, formId] { c->invalidate(formFillViewProvider(formId)); });
    page.layout->addWidget(retry);
  }
  centred_->end();
  pages_->setCurrentWidget(centred_);
}

void FormFillScreen::showFill(const FormFill& fill) {
  const Mode mode = fill.mySubmission && !showAgain_ ? Mode::alreadySubmitted : Mode::form;
  if (shownMode_ == mode && shownFill_) {
    if (*shownFill_ == fill) return;
    if (mode == Mode::form && body_ && shownFill_->fields == fill.fields &&
        shownFill_->bannerUrl == fill.bannerUrl) {
      // The same form again (a reload after a refusal): the editor keeps the member's answers.
      shownFill_ = fill;
      body_->setFill(fill);
      return;
    }
  }
  const std::optional<QString> errorText = body_ ? body_->errorText() : std::nullopt;
  // The form changed (its fields or its banner): the old body goes with its page, and what the member
  // entered into it is handed to the new one.
  if (body_) draftLink_->release();
  shownMode_ = mode;
  shownFill_ = fill;
  body_ = nullptr;
  const ScrollPage page =
      makeScrollColumn({.maxWidth = kColumnWidth, .margins = {16, 16, 16, 28}, .spacing = 0});
  page.page->setObjectName(u"form-fill-page"_s);
  setScrollPageWidget(contentArea_, page.page);
  auto* banner = new FormBanner(scope_.container(), fill.bannerUrl, page.column);
  page.layout->addWidget(banner);
  if (!banner->showsNothing()) page.layout->addSpacing(20);
  QPointer<FormFillScreen> self(this);
  if (mode == Mode::alreadySubmitted) {
    page.layout->addWidget(new AlreadySubmittedBody({.submission = *fill.mySubmission,
                                                     .onAnswerAgain =
                                                         [self] {
                                                           if (self) self->answerAgain();
                                                         },
                                                     .kind = fill.kind,
                                                     .title = fill.title},
                                                    page.column));
  } else {
    FormFillBodyOptions options;
    options.formId = args_.formId;
    options.invalidateConsent = [self] {
      if (self) self->invalidateConsentDocuments();
    };
    options.onSubmitted = [self] {
      if (self) self->onSubmitted();
    };
    options.onRefused = [self](const FormsException& e) {
      if (self) self->onRefused(e);
    };
    body_ = new FormFillBody(scope_.container(), fill, std::move(options), page.column);
    if (errorText) body_->setErrorText(errorText);
    page.layout->addWidget(body_);
    draftLink_->attach(body_);
  }
  page.layout->addStretch(1);
  // Built again after the screen joined its window (a reload that changed the form), the page would come
  // after the window's last control in the Tab chain, and with it Submit, which no field's own placing
  // moves.
  takeTabChainPlace(page.page);
  pages_->setCurrentWidget(contentArea_);
}

void FormFillScreen::answerAgain() {
  showAgain_ = true;
  render();
}

void FormFillScreen::onSubmitted() {
  discardDraft();  // sent: nothing of it is handed on
  foundation::ProviderContainer& container = scope_.container();
  container.invalidate(myFormSubmissionsControllerProvider);
  container.invalidate(availableFormsProvider);
  showAppToast(this, FormsFillStrings::of(this).formFillSubmitted(),
               {.kind = FeedbackKind::info, .toastKey = u"form-fill-submitted"_s});
  leave();
}

void FormFillScreen::onRefused(const FormsException& exception) {
  foundation::ProviderContainer& container = scope_.container();
  const FormSubmitRefusal refusal =
      formSubmitRefusal(FormsFillStrings::of(this), ErrorsStrings::of(this), exception,
                        body_ ? body_->fill().fields : QList<FormFillField>());
  switch (refusal.effect) {
    case FormRefusalEffect::formGone:
      discardDraft();
      showAppToast(this, refusal.text, {.kind = FeedbackKind::info});
      container.invalidate(availableFormsProvider);
      leave();
      return;
    case FormRefusalEffect::registrationClosed:
    case FormRefusalEffect::reloadForm:
      container.invalidate(formFillViewProvider(args_.formId));
      break;
    case FormRefusalEffect::reloadConsent:
      invalidateConsentDocuments();
      break;
    case FormRefusalEffect::none:
      break;
  }
  if (body_) body_->setErrorText(refusal.text);
}

void FormFillScreen::invalidateConsentDocuments() {
  // The attendees section reads the parental consent document from the active workspace's join documents.
  if (const std::optional<QString> slug = activeWorkspaceSlugIn(scope_.container()))
    scope_.container().invalidate(joinDocumentsPreviewProvider(*slug));
}

bool FormFillScreen::hasTypedAnswers() const {
  return shownMode_ == Mode::form && body_ && body_->hasTypedAnswers();
}

QCoro::Task<bool> FormFillScreen::confirmLeaving() { return guard_->confirmLeaving(); }

QCoro::Task<> FormFillScreen::leaveAsking() { return guard_->leaveAsking(); }

std::function<bool()> FormFillScreen::popVeto() { return guard_->popVeto(); }

void FormFillScreen::leave() {
  if (args_.onClose) {
    // The pane drops this screen while clearing its selection: after the current handler.
    std::function<void()> close = args_.onClose;
    QTimer::singleShot(0, [close] { close(); });
    return;
  }
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kFillScreenArea);
}

void FormFillScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void FormFillScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    // Built before it joined the window: speak the window's language once it does. The form itself follows
    // the language in place, so what the member entered stays; only the other pages are built again.
    if (shownMode_ != Mode::form || !body_) {
      shownMode_.reset();
      shownFill_.reset();
    }
    render();
  }
}

}  // namespace halvoren
