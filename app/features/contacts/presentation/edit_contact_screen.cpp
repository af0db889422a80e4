#include "app/features/contacts/presentation/edit_contact_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/features/contacts/application/edit_contact_controller.h"
#include "app/features/contacts/presentation/contact_form_frame.h"
#include "app/features/contacts/presentation/create_contact_input.h"
#include "app/features/contacts/presentation/create_contact_screen.h"
#include "app/l10n/contacts_forms_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kEditContactArea = u"[EditContact]"_s;

}  // namespace

EditContactScreen::EditContactScreen(foundation::ProviderContainer& container, Contact contact,
                                     QWidget* parent)
    : QWidget(parent), scope_(container, this), contact_(std::move(contact)) {
  setObjectName(u"edit-contact-screen"_s);
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<EditContactScreen> self(this);
  const Country country = contactPhoneCountry(contact_.phone);
  form_ = new ContactFormFrame(u"edit-contact"_s, s.contactEditTitle(), country, this);
  form_->firstName.setText(contact_.firstName);
  form_->lastName.setText(contact_.lastName.value_or(QString()));
  // The stored number in the field's own mask, as if it had been typed; a longer one stays as digits.
  const QString digits = contactPhoneNationalDigits(contact_.phone, country);
  form_->phone.setText(digits.size() <= country.maxLength ? form_->phoneField()->formatter().apply(digits)
                                                          : digits);
  form_->setOnChanged([self] {
    if (self) self->render();
  });
  form_->setOnBack([self] {
    if (self) self->leave();
  });
  form_->setOnSave([self] {
    if (self) foundation::spawn(self->submit(), kEditContactArea);
  });
  form_->phoneField()->setOnCountryTap([self] {
    if (self) foundation::spawn(self->pickCountry(), kEditContactArea);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form_);

  scope_.watch(editContactControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

EditContactScreen::~EditContactScreen() { lifetime_.end(); }

TextEditingController* EditContactScreen::firstName() { return &form_->firstName; }
TextEditingController* EditContactScreen::lastName() { return &form_->lastName; }
TextEditingController* EditContactScreen::phone() { return &form_->phone; }
const Country& EditContactScreen::country() const { return form_->country(); }
const std::optional<QString>& EditContactScreen::firstNameError() const { return form_->firstNameError; }
const std::optional<QString>& EditContactScreen::phoneError() const { return form_->phoneError; }
const std::optional<QString>& EditContactScreen::generalError() const { return form_->generalError; }

bool EditContactScreen::isBusy() const { return scope_.read(editContactControllerProvider).isLoading(); }

void EditContactScreen::render() { form_->render(isBusy()); }

void EditContactScreen::leave() {
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kEditContactArea);
}

QCoro::Task<> EditContactScreen::submit() {
  if (isBusy()) co_return;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  form_->clearErrors();
  const ContactFormCheck check =
      checkEditContactForm({form_->firstName.text(), form_->lastName.text(), form_->phone.text(), {}},
                           form_->country(), contact_.lastName, contact_.phone);
  if (check.problem == ContactFormProblem::firstNameMissing)
    form_->firstNameError = s.contactFormFirstNameMissing();
  if (check.problem == ContactFormProblem::phoneInvalid) form_->phoneError = s.contactFormPhoneInvalid();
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
    form_->phoneError = shown.text;
  else
    form_->generalError = shown.text;
  render();
}

QCoro::Task<> EditContactScreen::pickCountry() {
  QPointer<EditContactScreen> self(this);
  co_await form_->pickCountry([self] { return !self || self->isBusy(); });
}

void EditContactScreen::choose(const Country& country) { form_->choose(country); }

}  // namespace halvoren
