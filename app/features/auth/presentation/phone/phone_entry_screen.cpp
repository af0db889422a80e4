#include "app/features/auth/presentation/phone/phone_entry_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/error_report/show_error_report_dialog.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/core/ui/pickers/country_picker_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/auth/application/phone_entry_controller.h"
#include "app/features/auth/presentation/phone/phone_entry_destination.h"
#include "app/features/auth/presentation/shared/sign_in_page.h"
#include "app/l10n/auth_signin_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kTitleStyle{24, QFont::Bold};
const char* const kDocumentKinds[] = {"eula", "privacy", "dpa"};

KitLabel::ColorOf primaryText() {
  return [](const QWidget* w) { return kitColors(w).labelPrimary; };
}
KitLabel::ColorOf secondaryText() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

}  // namespace

PhoneEntryScreen::PhoneEntryScreen(foundation::ProviderContainer& container, DocumentOpener openDocument,
                                   QWidget* parent)
    : QWidget(parent),
      container_(container),
      openDocument_(std::move(openDocument)),
      scope_(container, this) {
  setObjectName(u"phone-entry-screen"_s);
  const auto& l10n = AuthSigninStrings::of(this);

  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  title_ = new KitLabel(l10n.signInPhoneTitle(), kTitleStyle, primaryText(), form);
  title_->setAlignment(Qt::AlignHCenter);
  column->addWidget(title_);
  column->addSpacing(24);

  phoneField_ = new PhoneField(&phone_, phoneEntryInitialCountry(), form);
  phoneField_->setLabelledBy(title_);
  phoneField_->setObjectName(u"phone-entry-field"_s);
  phoneField_->setOnCountryTap([this] { foundation::spawn(pickCountry(), u"[SMS]"_s); });
  phoneField_->setOnSubmitted([this](const QString&) { submit(); });
  column->addWidget(phoneField_);
  column->addSpacing(8);

  auto* hint = new KitLabel(l10n.signInPhoneHint(), TextStyles::footnote, secondaryText(), form);
  hint->setAlignment(Qt::AlignHCenter);
  column->addWidget(hint);
  column->addSpacing(16);

  const QString titles[] = {l10n.signInPhoneTerms(), l10n.signInPhonePrivacy(), l10n.signInPhoneDpa()};
  QList<DocumentConsentItem> items;
  for (int i = 0; i < 3; ++i) {
    DocumentConsentItem item;
    item.title = titles[i];
    item.onChanged = [this, i](bool value) { controller()->toggleConsent(i, value); };
    item.onTitleTap = [this, i] {
      if (openDocument_) openDocument_(QString::fromLatin1(kDocumentKinds[i]));
    };
    items.append(item);
  }
  documents_ = new DocumentsCard(items, form);
  documents_->setObjectName(u"phone-entry-documents"_s);
  column->addWidget(documents_);
  column->addSpacing(24);

  banner_ = new NetworkErrorBanner(l10n.signInPhoneNetwork(), l10n.signInRetry(), form);
  banner_->setObjectName(u"phone-entry-banner"_s);
  banner_->setOnRetry([this] { submit(); });
  banner_->hide();
  column->addWidget(banner_);
  note_ = new KitLabel(l10n.signInPhoneConsentNote(), TextStyles::footnote, secondaryText(), form);
  note_->setObjectName(u"phone-entry-note"_s);
  note_->setAlignment(Qt::AlignHCenter);
  note_->setMaxLines(0);  // the whole sentence, on as many lines as the column needs
  column->addWidget(note_);
  column->addSpacing(12);

  submit_ = new PrimaryButton(l10n.signInPhoneGetCode(), form);
  submit_->setObjectName(u"phone-entry-submit"_s);
  column->addWidget(submit_);

  check_ = new AuthTopBarCheckButton(l10n.signInPhoneGetCode());
  check_->setObjectName(u"phone-entry-check"_s);

  page_ = new SignInPage(form, {[this] { back(); }, check_, 460}, this);

  connect(&phone_, &TextEditingController::changed, this, [this] {
    if (phone_.text() == lastPhone_) return;
    lastPhone_ = phone_.text();
    controller()->clearInlineError();
    refreshSubmitEnabled();
  });
  scope_.watch(phoneEntryControllerProvider, [this](const PhoneEntryState& state) { apply(state); });
}

std::shared_ptr<PhoneEntryController> PhoneEntryScreen::controller() const {
  return scope_.read(phoneEntryControllerProvider.notifier());
}

void PhoneEntryScreen::apply(const PhoneEntryState& state) {
  const auto& l10n = AuthSigninStrings::of(this);
  if (phoneField_->country().isoCode != state.country.isoCode) phoneField_->setCountry(state.country);
  phoneField_->setCountryButtonLabel(l10n.signInPhoneCountryButton(localizedName(state.country, this)));
  phoneField_->setErrorText(state.inlineError);
  phoneField_->setEnabled(!state.isSubmitting);
  const auto& lines = documents_->lines();
  for (int i = 0; i < lines.size() && i < state.consents.size(); ++i)
    lines[i]->setConsented(state.consents[i]);
  banner_->setVisible(state.networkError);
  note_->setVisible(!state.networkError);
  if (state.networkError) {
    // The banner keeps its text; a new one replaces it when the message changes.
    auto* fresh = new NetworkErrorBanner(state.networkErrorMessage.value_or(l10n.signInPhoneNetwork()),
                                         l10n.signInRetry());
    fresh->setObjectName(u"phone-entry-banner"_s);
    fresh->setOnRetry([this] { submit(); });
    // A Retry pressed by keyboard that fails again keeps the keyboard on the new banner's Retry.
    replacePart(banner_, fresh);
    banner_ = fresh;
  }
  submit_->setLoading(state.isSubmitting);
  refreshSubmitEnabled();
  if (state.unexpectedError) {
    const UnexpectedUiError error = *state.unexpectedError;
    controller()->consumeUnexpectedError();
    foundation::spawn(showErrorReportDialog(this, container_, error), u"[SignIn]"_s);
  }
}

void PhoneEntryScreen::refreshSubmitEnabled() {
  const bool can = controller()->state().canSubmit(phone_.text());
  submit_->setOnPressed(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
  check_->setOnTap(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
}

void PhoneEntryScreen::submit() { foundation::spawn(runSubmit(), u"[SMS]"_s); }

QCoro::Task<> PhoneEntryScreen::runSubmit() {
  const auto& l10n = AuthSigninStrings::of(this);
  PhoneEntryTexts texts(l10n.signInPhoneInvalid(), l10n.signInPhoneNetwork(), l10n.signInPhoneUnreachable(),
                        l10n.signInPhoneRateLimit(), l10n.signInPhoneSendFailed());
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &container_;
  PhoneEntryController::SuccessCallback route = [alive, container](QString e164,
                                                                   std::optional<QString> method) {
    if (!alive) return;
    const PhoneEntryDestination to = phoneEntryDestination(e164, method);
    container->read(appRouterProvider)->go(to.location, to.extra);
  };
  auto controller = this->controller();
  co_await controller->submit(phone_.text(), std::move(texts), std::move(route));
}

QCoro::Task<> PhoneEntryScreen::pickCountry() {
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  auto alive = lifetime_.token();
  const std::optional<Country> picked = co_await showCountryPickerSheet(this, controller()->state().country);
  if (!alive || !picked) co_return;
  controller()->setCountry(*picked);
  phone_.clear();
}

void PhoneEntryScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(container_, this, u"/market"_s), u"[SignIn]"_s);
}

void PhoneEntryScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  requestDesktopAutofocus(phoneField_->focusNode(), [self = QPointer<PhoneEntryScreen>(this)] {
    return self && self->isVisible() && self->isEnabled();
  });
}

void PhoneEntryScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  page_->setGeometry(rect());
}

}  // namespace halvoren
