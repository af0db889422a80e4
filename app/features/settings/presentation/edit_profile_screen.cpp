#include "app/features/settings/presentation/edit_profile_screen.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/halvoren_avatar_picker.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/person_name_input_filter.h"
#include "app/core/ui/profile_fields/birth_date_picker_sheet.h"
#include "app/core/ui/sheets/photo_action_sheet.h"
#include "app/features/settings/presentation/profile_screen_parts.h"
#include "app/l10n/settings_profile_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kEditProfileArea = u"[EditProfile]"_s;
constexpr int kEditProfileNameMaxLength = 100;
constexpr int kEditProfileAvatarSize = 96;

AvatarPickerStatus editProfilePickerStatus(EditAvatarStatus status, bool hasImage) {
  switch (status) {
    case EditAvatarStatus::uploading:
      return AvatarPickerStatus::uploading;
    case EditAvatarStatus::failed:
      return AvatarPickerStatus::failed;
    case EditAvatarStatus::picked:
      return AvatarPickerStatus::picked;
    case EditAvatarStatus::idle:
      break;
  }
  return hasImage ? AvatarPickerStatus::picked : AvatarPickerStatus::empty;
}

}  // namespace

EditProfileScreen::EditProfileScreen(foundation::ProviderContainer& container, QWidget* parent)
    : ProfileFieldsPage(container, u"edit-profile"_s, kEditProfileArea, 12, parent) {
  start();
}

void EditProfileScreen::buildFields(const api::UserProfileResponse& profile, QWidget* column,
                                    QVBoxLayout* layout) {
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditProfileScreen> self(this);
  firstName_.setText(profile.firstName);
  lastName_.setText(profile.lastName.value_or(QString()));
  const QString url = profile.avatarUrl.value_or(QString()).trimmed();
  avatarUrl_ = url.isEmpty() ? std::nullopt : std::optional(url);

  auto* photoHolder = new QWidget(column);
  photoSlot_ = new QVBoxLayout(photoHolder);
  photoSlot_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(photoHolder, 0, Qt::AlignHCenter);
  photoButton_ = new KitTextButton(column);
  photoButton_->setObjectName(u"edit-profile-photo"_s);
  photoButton_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  layout->addWidget(photoButton_, 0, Qt::AlignHCenter);

  const auto nameField = [&](const QString& label, const QString& key, TextEditingController* text) {
    auto* field = new HalvorenTextField(label, text, column);
    field->setObjectName(key);
    field->setTextCapitalization(TextCapitalization::words);
    field->setInputFormatters({personNameInputFilter});
    field->setMaxLength(kEditProfileNameMaxLength);
    field->setMaxLines(1);
    layout->addWidget(field);
    return field;
  };
  firstNameField_ = nameField(s.settingsProfileFirstName(), u"edit-profile-first-name"_s, &firstName_);
  firstNameField_->setOnChanged([self](const QString& text) {
    if (self) self->controller()->onFirstNameChanged(text);
  });
  lastNameField_ = nameField(s.settingsProfileLastName(), u"edit-profile-last-name"_s, &lastName_);
  lastNameField_->setOnChanged([self](const QString& text) {
    if (self) self->controller()->onLastNameChanged(text);
  });
  lastNameField_->setOnSubmitted([self](const QString&) {
    if (self) foundation::spawn(self->submit(), kEditProfileArea);
  });

  birthDateRow_ = new HalvorenFormRow(s.settingsProfileBirthDate());
  birthDateRow_->setObjectName(u"edit-profile-birth-date"_s);
  birthDateRow_->setChevron(true);
  birthDateRow_->setOnTap([self] {
    if (self) foundation::spawn(self->pickBirthDate(), kEditProfileArea);
  });
  layout->addWidget(new HalvorenFormCard({birthDateRow_}, column));

  followController();
}

void EditProfileScreen::render() {
  const EditProfileState& now = state();
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditProfileScreen> self(this);
  const bool busy = now.avatarStatus == EditAvatarStatus::uploading || now.isSubmitting;
  const auto openSheet = [self] {
    if (self) foundation::spawn(self->openPhotoSheet(), kEditProfileArea);
  };

  while (QLayoutItem* item = photoSlot_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QString initials = profileInitials(now.firstName, now.lastName);
  const bool hasImage = now.pickedAvatarPreview.has_value() || avatarUrl_.has_value();
  if (now.pickedAvatarPreview || !avatarUrl_ || now.avatarStatus != EditAvatarStatus::idle) {
    auto* picker = new HalvorenAvatarPicker(initials);
    picker->setObjectName(u"edit-profile-avatar"_s);
    picker->setImage(now.pickedAvatarPreview);
    picker->setProgress(now.avatarProgress);
    picker->setStatus(editProfilePickerStatus(now.avatarStatus, hasImage));
    picker->setOnTap(busy ? std::function<void()>() : std::function<void()>(openSheet));
    photoSlot_->addWidget(picker);
  } else {
    // The photo already on the server, loaded through the avatar cache.
    auto* avatar = new HalvorenAvatar(now.firstName, 0, kEditProfileAvatarSize);
    avatar->setObjectName(u"edit-profile-avatar"_s);
    avatar->setInitials(initials);
    avatar->setThumbSize(240);
    avatar->setAvatarUrl(avatarUrl_);
    avatar->setOnTap(busy ? std::function<void()>() : std::function<void()>(openSheet));
    photoSlot_->addWidget(avatar);
  }
  photoButton_->setText(hasImage ? s.settingsProfileChangePhoto() : s.settingsProfileAddPhoto());
  photoButton_->setOnTap(busy ? std::function<void()>() : std::function<void()>(openSheet));

  birthDateRow_->setValue(now.birthDate ? profileBirthDateText(*now.birthDate, this)
                                        : s.settingsProfileBirthDateNotSet());

  renderFooter(now.inlineError ? now.inlineError : avatarRefusalText(now.avatarRefusal, this), now.canSave());
}

QCoro::Task<> EditProfileScreen::openPhotoSheet() {
  auto alive = lifetime_.token();
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  PhotoActionSheetTexts texts{.title = s.settingsProfilePhotoTitle(),
                              .choose = s.settingsProfilePhotoChoose(),
                              .remove = s.settingsProfilePhotoRemove(),
                              .cancel = s.settingsProfileCancel()};
  const bool canRemove = state().pickedAvatarBytes.has_value();
  const std::optional<PhotoSheetAction> action =
      co_await showPhotoActionSheet(this, std::move(texts), u"edit-profile-photo"_s, canRemove);
  if (!alive || !action) co_return;
  auto controller = this->controller();
  if (*action == PhotoSheetAction::remove) {
    controller->clearPickedAvatar();
    co_return;
  }
  co_await controller->pickAvatar();
}

QCoro::Task<> EditProfileScreen::pickBirthDate() {
  auto alive = lifetime_.token();
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  auto controller = this->controller();
  const std::optional<QDate> picked =
      co_await BirthDatePickerSheet::show(this, controller->today(), state().birthDate);
  if (!alive || !picked) co_return;
  controller->onBirthDatePicked(*picked);
}

}  // namespace halvoren
