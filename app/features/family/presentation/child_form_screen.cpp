#include "app/features/family/presentation/child_form_screen.h"

#include "app/core/errors/failure_text.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/person_name_input_filter.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/family/application/child_birth_date_picker.h"
#include "app/features/family/application/my_family_controller.h"
#include "app/features/family/data/family_exception.h"
#include "app/features/family/domain/family_roster.h"
#include "app/features/family/presentation/family_glyph.h"
#include "app/features/family/presentation/family_labels.h"
#include "app/l10n/contacts_forms_strings.h"
#include "app/l10n/errors_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kChildFormArea = u"[ChildForm]"_s;
constexpr int kChildNameMaxLength = 100;
constexpr int kChildPhoneMaxLength = 20;
constexpr int kChildFormWidth = 480;

}  // namespace

ChildFormScreen::ChildFormScreen(foundation::ProviderContainer& container, std::optional<FamilyMember> member,
                                 QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      member_(std::move(member)),
      firstName_(member_ ? member_->firstName.value_or(QString()) : QString()),
      lastName_(member_ ? member_->lastName.value_or(QString()) : QString()),
      middleName_(member_ ? member_->middleName.value_or(QString()) : QString()),
      phone_(member_ ? member_->phone.value_or(QString()) : QString()),
      birthDate_(member_ ? member_->birthDate : std::nullopt),
      sex_(member_ ? member_->sex : std::nullopt) {
  setObjectName(u"child-form-screen"_s);
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<ChildFormScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(isEdit() ? s.childEditTitle() : s.childNewTitle());

  ScrollPage body =
      makeScrollPage(this, {.maxWidth = kChildFormWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  const auto nameField = [&](const QString& label, const QString& key, TextEditingController* text,
                             std::optional<QString> FieldErrors::*error) {
    auto* field = new HalvorenTextField(label, text, body.column);
    field->setObjectName(key);
    field->setTextCapitalization(TextCapitalization::words);
    field->setInputFormatters({personNameInputFilter});
    field->setMaxLength(kChildNameMaxLength);
    field->setMaxLines(1);
    if (error) {
      connect(text, &TextEditingController::changed, this, [self, error] {
        if (self && (self->errors_.*error)) {
          (self->errors_.*error).reset();
          self->render();
        }
      });
    }
    body.layout->addWidget(field);
    return field;
  };
  lastNameField_ =
      nameField(s.contactFormLastName(), u"child-last-name"_s, &lastName_, &FieldErrors::lastName);
  lastNameField_->setAutofocus(!isEdit());
  firstNameField_ =
      nameField(s.contactFormFirstName(), u"child-first-name"_s, &firstName_, &FieldErrors::firstName);
  middleNameField_ = nameField(s.childMiddleName(), u"child-middle-name"_s, &middleName_, nullptr);

  body.layout->addWidget(new KitLabel(
      s.childSex(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      body.column));
  maleRow_ = sexRow(u"MALE"_s, s.childMale());
  femaleRow_ = sexRow(u"FEMALE"_s, s.childFemale());
  auto* sexCard = new HalvorenFormCard({maleRow_, femaleRow_}, body.column);
  sexCard->setCornerRadius(26);
  body.layout->addWidget(sexCard);
  sexError_ = fieldError(body.layout, u"child-sex-error"_s);

  birthDateRow_ = new HalvorenFormRow(s.childBirthDate());
  birthDateRow_->setObjectName(u"child-birth-date"_s);
  birthDateRow_->setChevron(true);
  auto* birthCard = new HalvorenFormCard({birthDateRow_}, body.column);
  birthCard->setCornerRadius(26);
  body.layout->addWidget(birthCard);
  birthDateError_ = fieldError(body.layout, u"child-birth-date-error"_s);

  phoneField_ = new HalvorenTextField(s.childPhone(), &phone_, body.column);
  phoneField_->setObjectName(u"child-phone"_s);
  phoneField_->setHint(u"+7 900 000-00-00"_s);
  phoneField_->setKeyboardType(KeyboardKind::phone);
  phoneField_->setMaxLength(kChildPhoneMaxLength);
  phoneField_->setMaxLines(1);
  connect(&phone_, &TextEditingController::changed, this, [self] {
    if (self && self->errors_.phone) {
      self->errors_.phone.reset();
      self->render();
    }
  });
  body.layout->addWidget(phoneField_);

  bannerBox_ = new ErrorBannerBox(body.column);
  bannerBox_->setObjectName(u"child-error-banner"_s);
  body.layout->addWidget(bannerBox_);
  save_ = new PrimaryButton(s.contactFormSave(), body.column);
  save_->setObjectName(u"child-save"_s);
  body.layout->addWidget(save_);
  if (isEdit()) {
    delete_ = new KitTextButton(body.column);
    delete_->setObjectName(u"child-delete"_s);
    delete_->setText(s.childDelete());
    delete_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).error; });
    body.layout->addWidget(delete_, 0, Qt::AlignHCenter);
  }
  body.layout->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body.area, 1);

  // Keeps the family alive while the form is open, so a save lands in the family the roster shows.
  scope_.watch(myFamilyControllerProvider, [](const auto&) {});
  render();
}

ChildFormScreen::~ChildFormScreen() { lifetime_.end(); }

KitLabel* ChildFormScreen::fieldError(QVBoxLayout* column, const QString& key) {
  auto* label = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; },
      column->parentWidget());
  label->setObjectName(key);
  label->setMaxLines(0);
  label->setContentsMargins(16, 0, 16, 0);
  label->hide();
  column->addWidget(label);
  return label;
}

HalvorenFormRow* ChildFormScreen::sexRow(const QString& value, const QString& label) {
  auto* row = new HalvorenFormRow(label);
  row->setObjectName(u"child-sex-"_s + value);
  QPointer<ChildFormScreen> self(this);
  row->setOnTap([self, value] {
    if (self && !self->busy_) self->chooseSex(value);
  });
  return row;
}

QDate ChildFormScreen::today() const {
  return scope_.read(foundation::clockProvider)->now().toLocal().date();
}

void ChildFormScreen::render() {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<ChildFormScreen> self(this);
  if (busy_) {
    topBar_->setOnBack(nullptr);
  } else {
    topBar_->setOnBack([self] {
      if (self) self->close();
    });
  }
  for (HalvorenTextField* field : {lastNameField_, firstNameField_, middleNameField_, phoneField_})
    field->setEnabled(!busy_);
  lastNameField_->setErrorText(errors_.lastName);
  firstNameField_->setErrorText(errors_.firstName);
  phoneField_->setErrorText(errors_.phone);
  for (HalvorenFormRow* row : {maleRow_, femaleRow_}) {
    const bool chosen = sex_ && row->objectName() == u"child-sex-"_s + *sex_;
    row->setValueWidget(chosen ? new FamilyGlyphView(FamilyGlyphs::check, 20, nullptr, true) : nullptr);
    row->setEnabled(!busy_);
  }
  sexError_->setText(errors_.sex.value_or(QString()));
  sexError_->setVisible(errors_.sex.has_value());
  birthDateRow_->setValue(birthDate_ ? familyBirthDateText(*birthDate_, this) : s.childBirthDateNotSet());
  if (busy_) {
    birthDateRow_->setOnTap(nullptr);
  } else {
    birthDateRow_->setOnTap([self] {
      if (self) foundation::spawn(self->pickBirthDate(), kChildFormArea);
    });
  }
  birthDateError_->setText(errors_.birthDate.value_or(QString()));
  birthDateError_->setVisible(errors_.birthDate.has_value());
  bannerBox_->setText(banner_.value_or(QString()));
  bannerBox_->setVisible(banner_.has_value());
  save_->setLoading(busy_);
  if (busy_) {
    save_->setOnPressed(nullptr);
  } else {
    save_->setOnPressed([self] {
      if (self) foundation::spawn(self->submit(), kChildFormArea);
    });
  }
  if (delete_) {
    if (busy_) {
      delete_->setOnTap(nullptr);
    } else {
      delete_->setOnTap([self] {
        if (self) foundation::spawn(self->confirmDelete(), kChildFormArea);
      });
    }
    delete_->setEnabled(!busy_);
  }
}

void ChildFormScreen::chooseSex(const QString& sex) {
  sex_ = sex;
  errors_.sex.reset();
  render();
}

void ChildFormScreen::close() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, u"/settings/family"_s), kChildFormArea);
}

void ChildFormScreen::failed(const std::exception_ptr& failure) {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  busy_ = false;
  banner_ = s.childSaveFailed();
  try {
    std::rethrow_exception(failure);
  } catch (const FamilyException& e) {
    banner_ = failureText(e.cause(), e.message(), ErrorsStrings::of(this).errorsCheckConnection(), *banner_);
  } catch (...) {
  }
  render();
}

QCoro::Task<> ChildFormScreen::submit() {
  if (busy_) co_return;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  const QString first = firstName_.text().trimmed();
  const QString last = lastName_.text().trimmed();
  const QString middle = middleName_.text().trimmed();
  const std::optional<QString> phone = normalizedChildPhone(phone_.text());
  const std::optional<QString> phoneToSend = phone ? childPhoneToSend(*phone) : std::nullopt;
  FieldErrors errors;
  if (first.isEmpty()) errors.firstName = s.contactFormFirstNameMissing();
  if (last.isEmpty()) errors.lastName = s.childLastNameMissing();
  if (!sex_) errors.sex = s.childSexMissing();
  if (!birthDate_) errors.birthDate = s.childBirthDateMissing();
  if (phone && !phoneToSend) errors.phone = s.childPhoneInvalid();
  errors_ = errors;
  if (errors_ != FieldErrors{}) {
    render();
    co_return;
  }
  busy_ = true;
  banner_.reset();
  render();
  // Named, not conditional temporaries: GCC 12 mishandles those inside a coroutine.
  std::optional<QString> typedMiddle;
  if (!middle.isEmpty()) typedMiddle = middle;
  std::optional<QString> storedMiddle;
  std::optional<QString> storedPhone;
  if (member_) {
    storedMiddle = member_->middleName;
    storedPhone = member_->phone;
  }
  ChildDetails child{*birthDate_,
                     first,
                     last,
                     childFieldToSend(typedMiddle, storedMiddle),
                     childFieldToSend(phoneToSend, storedPhone),
                     *sex_};
  auto alive = lifetime_.token();
  auto controller = scope_.read(myFamilyControllerProvider.notifier());
  std::exception_ptr failure;
  try {
    if (member_)
      co_await controller->updateChild(member_->personId, std::move(child));
    else
      co_await controller->addChild(std::move(child));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    failed(failure);
    co_return;
  }
  close();
}

QCoro::Task<> ChildFormScreen::pickBirthDate() {
  if (busy_) co_return;
  const ChildBirthDatePicker picker = scope_.read(childBirthDatePickerProvider);
  if (!picker) co_return;
  const QDate now = today();
  const QDate start = birthDate_.value_or(now.addYears(-5));
  auto alive = lifetime_.token();
  const std::optional<QDate> picked = co_await picker(this, now, start);
  if (!alive || !picked) co_return;
  birthDate_ = *picked;
  errors_.birthDate.reset();
  render();
}

QCoro::Task<> ChildFormScreen::confirmDelete() {
  if (!member_ || busy_) co_return;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  bool confirmed = false;
  auto alive = lifetime_.token();
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [&confirmed](QWidget* dialog) {
                                      confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.childDeleteCancel()};
  co_await showHalvorenDialog(this, FamilyGlyphs::trash, s.childDeleteTitle(), s.childDeleteMessage(),
                              s.childDeleteConfirm(), std::move(options));
  if (!alive || !confirmed) co_return;
  busy_ = true;
  banner_.reset();
  render();
  auto controller = scope_.read(myFamilyControllerProvider.notifier());
  std::exception_ptr failure;
  try {
    co_await controller->removeChild(member_->personId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    failed(failure);
    co_return;
  }
  close();
}

void ChildFormScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
