#include "app/features/forms/presentation/public_fill/public_form_consent_step.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/utils/external_links.h"
#include "app/features/forms/presentation/public_fill/public_form_stage_views.h"
#include "app/features/membership/application/church_join_coordinator.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/l10n/forms_fill_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kConsentArea = u"[PublicFormConsent]"_s;

KitLabel* consentText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  return label;
}

bool consentAccepted(const JoinDocument& document, const QSet<QString>& ticked) {
  return document.alreadySigned || ticked.contains(document.kind);
}

}  // namespace

QList<ConsentChoice> publicFormConsents(const QList<JoinDocument>& documents, const QSet<QString>& ticked) {
  QList<ConsentChoice> consents;
  for (const JoinDocument& d : documents)
    if (consentAccepted(d, ticked)) consents.append({d.kind, d.textVersion, d.textHash});
  return consents;
}

bool publicFormConsentsComplete(const QList<JoinDocument>& documents, const QSet<QString>& ticked) {
  for (const JoinDocument& d : documents)
    if (d.required && !consentAccepted(d, ticked)) return false;
  return true;
}

PublicFormConsentStep::PublicFormConsentStep(foundation::ProviderContainer& container,
                                             PublicFormConsentArgs args, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      documents_(foundation::AsyncValue<QList<JoinDocument>>::loading()) {
  setObjectName(u"public-form-consent-step"_s);
  const FormsFillStrings t = FormsFillStrings::of(parent ? parent : this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* stage = new PublicFormStageList(
      container, {.slug = args_.slug, .eventBrief = args_.view.eventBrief, .bannerUrl = args_.view.bannerUrl},
      this);
  layout->addWidget(stage);
  QVBoxLayout* column = stage->column();
  QWidget* host = stage->columnWidget();
  KitLabel* title = consentText(t.publicFormConsentTitle(), {22, QFont::Bold}, false, host);
  title->setObjectName(u"public-form-consent-step-title"_s);
  column->addWidget(title);
  column->addSpacing(8);
  column->addWidget(consentText(t.publicFormConsentText(), TextStyles::body, false, host));
  column->addSpacing(4);
  column->addWidget(consentText(args_.view.title, TextStyles::footnote, true, host));
  column->addSpacing(20);
  dynamic_ = new QWidget(host);
  dynamicLayout_ = new QVBoxLayout(dynamic_);
  dynamicLayout_->setContentsMargins(0, 0, 0, 0);
  dynamicLayout_->setSpacing(0);
  column->addWidget(dynamic_);
  column->addStretch(1);

  QPointer<PublicFormConsentStep> self(this);
  scope_.watch(joinDocumentsPreviewProvider(args_.slug),
               [self](const foundation::AsyncValue<QList<JoinDocument>>& value) {
                 if (!self) return;
                 self->documents_ = value;
                 QTimer::singleShot(0, self, [self] {
                   if (self) self->render();
                 });
               });
  render();
}

PublicFormConsentStep::~PublicFormConsentStep() { lifetime_.end(); }

void PublicFormConsentStep::render() {
  while (QLayoutItem* item = dynamicLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const FormsFillStrings t = FormsFillStrings::of(this);
  QPointer<PublicFormConsentStep> self(this);
  const QList<JoinDocument>* documents = documents_.valueOrNull();
  const bool failed = documents_.hasError() && !documents_.isLoading();
  if (failed) {
    auto* error = new FeedbackInline(FeedbackKind::error, t.publicFormDocumentsFailed(), dynamic_);
    error->setObjectName(u"public-form-consent-load-error"_s);
    dynamicLayout_->addWidget(error);
    dynamicLayout_->addSpacing(12);
    auto* retry = new SecondaryButton(t.formFillRetry(), dynamic_);
    retry->setObjectName(u"public-form-consent-retry"_s);
    foundation::ProviderContainer* c = &scope_.container();
    const QString slug = args_.slug;
    retry->setOnPressed([c, slug] { c->invalidate(joinDocumentsPreviewProvider(slug)); });
    dynamicLayout_->addWidget(retry);
  } else if (!documents) {
    dynamicLayout_->addSpacing(20);
    dynamicLayout_->addWidget(new Spinner(dynamic_), 0, Qt::AlignHCenter);
    dynamicLayout_->addSpacing(20);
  } else if (!documents->isEmpty()) {
    QList<DocumentConsentItem> items;
    for (const JoinDocument& d : *documents) {
      DocumentConsentItem item;
      item.title = d.title;
      item.consented = consentAccepted(d, accepted_);
      const QString kind = d.kind;
      if (submitting_ || d.alreadySigned) {
        item.onChanged = [](bool) {};
      } else {
        item.onChanged = [self, kind](bool value) {
          if (self) self->toggle(kind, value);
        };
      }
      if (d.alreadySigned) item.note = t.publicFormAlreadySigned();
      const QString renderPath = d.renderPath;
      item.onTitleTap = [self, renderPath] {
        if (!self) return;
        const QString language = textsLocaleName(self);
        self->scope_.read(deepLinkExternalLinksProvider)
            ->openJoinDocument(legalLangCode(language), renderPath);
      };
      item.key = u"public-form-consent-checkbox-"_s + kind;
      items.append(std::move(item));
    }
    dynamicLayout_->addWidget(new DocumentsCard(items, dynamic_));
  }
  if (errorText_) {
    dynamicLayout_->addSpacing(16);
    auto* banner = new FeedbackInline(FeedbackKind::error, *errorText_, dynamic_);
    banner->setObjectName(u"public-form-error-banner"_s);
    dynamicLayout_->addWidget(banner);
  }
  dynamicLayout_->addSpacing(20);
  auto* button =
      new PrimaryButton(submitting_ ? t.publicFormSigning() : t.publicFormSignAndContinue(), dynamic_);
  button->setObjectName(u"public-form-consent-continue"_s);
  button->setLoading(submitting_);
  if (!submitting_ && documents && !failed && publicFormConsentsComplete(*documents, accepted_)) {
    button->setOnPressed([self] {
      if (self) foundation::spawn(self->continueJoin(), kConsentArea);
    });
  }
  dynamicLayout_->addWidget(button);
}

void PublicFormConsentStep::toggle(const QString& kind, bool accepted) {
  errorText_.reset();
  if (accepted)
    accepted_.insert(kind);
  else
    accepted_.remove(kind);
  render();
}

QCoro::Task<> PublicFormConsentStep::continueJoin() {
  const QList<JoinDocument>* documents = documents_.valueOrNull();
  if (!documents || submitting_) co_return;
  auto alive = lifetime_.token();
  errorText_.reset();
  submitting_ = true;
  render();
  const QList<ConsentChoice> consents = publicFormConsents(*documents, accepted_);
  std::shared_ptr<ChurchJoinCoordinator> coordinator = scope_.read(churchJoinCoordinatorProvider);
  std::exception_ptr failure;
  try {
    co_await coordinator->joinAsGuest(consents, args_.slug);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (!failure) {
    // The stage is replaced once the membership is read again; the button stays busy until then.
    if (args_.onJoined) args_.onJoined();
    co_return;
  }
  submitting_ = false;
  try {
    std::rethrow_exception(failure);
  } catch (const ChurchJoinException& e) {
    handleJoinError(e);
    co_return;
  } catch (...) {
    errorText_ = FormsFillStrings::of(this).publicFormJoinFailed();
  }
  render();
}

void PublicFormConsentStep::handleJoinError(const ChurchJoinException& exception) {
  const FormsFillStrings t = FormsFillStrings::of(this);
  foundation::ProviderContainer& container = scope_.container();
  switch (exception.reason()) {
    case ChurchJoinErrorReason::notFound:
    case ChurchJoinErrorReason::notPublic:
      container.read(appRouterProvider)->go(AppRoutes::churchVitrinePath(args_.slug));
      return;
    case ChurchJoinErrorReason::staleVersion:
      container.invalidate(joinDocumentsPreviewProvider(args_.slug));
      accepted_.clear();
      errorText_ = t.publicFormDocsUpdated();
      break;
    case ChurchJoinErrorReason::setIncomplete:
      container.invalidate(joinDocumentsPreviewProvider(args_.slug));
      accepted_.clear();
      errorText_ = t.publicFormDocSetChanged();
      break;
    case ChurchJoinErrorReason::rateLimited:
      errorText_ = t.publicFormRateLimited();
      break;
    case ChurchJoinErrorReason::unauthorized:
    case ChurchJoinErrorReason::unknown: {
      const std::optional<QString>& message = exception.message();
      errorText_ = message && !message->trimmed().isEmpty() ? *message : t.publicFormJoinFailed();
      break;
    }
  }
  render();
}

}  // namespace halvoren
