#include "app/features/contacts/presentation/edit_contact_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/person_name_input_filter.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/core/ui/pickers/country_picker_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/edit_contact_controller.h"
#include "app/features/contacts/presentation/create_contact_input.h"
#include "app/features/contacts/presentation/create_contact_screen.h"
#include "app/l10n/contacts_forms_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kEditContactArea = u"[EditContact]"_s;
constexpr int kEditContactFormWidth = 480;

}  // namespace

EditContactScreen::EditContactScreen(foundation::ProviderContainer& container, Contact contact,
                                     QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      contact_(std::move(contact)),
      firstName_(contact_.firstName),
      lastName_(contact_.lastName.value_or(QString())),
      country_(contactPhoneCountry(contact_.phone)) {
  setObjectName(u"edit-contact-screen"_s);
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<EditContactScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(s.contactEditTitle());

  ScrollPage body =
      makeScrollPage(this, {.maxWidth = kEditContactFormWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  const auto nameField = [&](const QString& label, const QString& key, TextEditingController* text) {
    auto* field = new HalvorenTextField(label, text, body.column);
    field->setObjectName(key);
    field->setTextCapitalization(TextCapitalization::words);
    field->setInputFormatters({personNameInputFilter});
    field->setMaxLines(1);
    body.layout->addWidget(field);
    return field;
  };
  firstNameField_ = nameField(s.contactFormFirstName(), u"edit-contact-first-name"_s, &firstName_);
  connect(&firstName_, &TextEditingController::changed, this, [self] {
    if (self && self->firstNameError_) {
      self->firstNameError_.reset();
      self->render();
    }
  });
  lastNameField_ = nameField(s.contactFormLastName(), u"edit-contact-last-name"_s, &lastName_);

  phoneField_ = new PhoneField(&phone_, country_, body.column);
  phoneField_->setObjectName(u"edit-contact-phone"_s);
  // The stored number in the field's own mask, as if it had been typed; a longer one stays as digits.
  const QString digits = contactPhoneNationalDigits(contact_.phone, country_);
  phone_.setText(digits.size() <= country_.maxLength ? phoneField_->formatter().apply(digits) : digits);
  phoneField_->setOnCountryTap([self] {
    if (self) foundation::spawn(self->pickCountry(), kEditContactArea);
  });
  body.layout->addWidget(phoneField_);

  banner_ = new ErrorBannerBox(body.column);
  banner_->setObjectName(u"edit-contact-error-banner"_s);
  body.layout->addWidget(banner_);
  save_ = new PrimaryButton(s.contactFormSave(), body.column);
  save_->setObjectName(u"edit-contact-submit"_s);
  save_->setOnPressed([self] {
    if (self) foundation::spawn(self->submit(), kEditContactArea);
  });
  body.layout->addWidget(save_);
  body.layout->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body.area, 1);

  scope_.watch(editContactControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

EditContactScreen::~EditContactScreen() { lifetime_.end(); }

bool EditContactScreen::isBusy() const { return scope_.read(editContactControllerProvider).isLoading(); }

void EditContactScreen::render() {
  const bool busy = isBusy();
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<EditContactScreen> self(this);
  if (busy) {
    topBar_->setOnBack(nullptr);
  } else {
    topBar_->setOnBack([self] {
      if (self) self->leave();
    });
  }
  for (QWidget* field : {static_cast<QWidget*>(firstNameField_), static_cast<QWidget*>(lastNameField_),
                         static_cast<QWidget*>(phoneField_)})
    field->setEnabled(!busy);
  firstNameField_->setErrorText(firstNameError_);
  phoneField_->setErrorText(phoneError_);
  phoneField_->setCountryButtonLabel(s.contactFormChooseCountry(localizedName(country_, this)));
  banner_->setText(generalError_.value_or(QString()));
  banner_->setVisible(generalError_.has_value());
  save_->setLoading(busy);
}

void EditContactScreen::leave() {
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kEditContactArea);
}

QCoro::Task<> EditContactScreen::submit() {
  if (isBusy()) co_return;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  firstNameError_.reset();
  phoneError_.reset();
  generalError_.reset();
  const ContactFormCheck check = checkEditContactForm(
      {firstName_.text(), lastName_.text(), phone_.text(), {}}, country_, contact_.lastName, contact_.phone);
  if (check.problem == ContactFormProblem::firstNameMissing)
    firstNameError_ = s.contactFormFirstNameMissing();
  if (check.problem == ContactFormProblem::phoneInvalid) phoneError_ = s.contactFormPhoneInvalid();
  render();
  if (check.problem != ContactFormProblem::none) co_return;

  auto alive = lifetime_.token();
  auto controller = scope_.read(editContactControllerProvider.notifier());
  std::exception_ptr failure;
  try {
    co_await controller->submit(contact_.serverId(), check.firstName, check.lastName, check.phone);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (!failure) {
    leave();
    co_return;
  }
  const ContactFormFailure shown = contactFormFailure(failure, true, this);
  if (shown.underPhone)
    phoneError_ = shown.text;
  else
    generalError_ = shown.text;
  render();
}

QCoro::Task<> EditContactScreen::pickCountry() {
  if (isBusy()) co_return;
  auto alive = lifetime_.token();
  const std::optional<Country> picked = co_await showCountryPickerSheet(this, country_);
  if (!alive || !picked) co_return;
  choose(*picked);
}

void EditContactScreen::choose(const Country& country) {
  country_ = country;
  phoneField_->setCountry(country_);
  phone_.clear();
  phoneError_.reset();
  render();
}

void EditContactScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
