#include "app/features/settings/presentation/edit_profile_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/halvoren_avatar_picker.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/person_name_input_filter.h"
#include "app/core/ui/profile_fields/birth_date_picker_sheet.h"
#include "app/core/ui/sheets/photo_action_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/settings/presentation/profile_screen_parts.h"
#include "app/l10n/settings_profile_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kEditProfileArea = u"[EditProfile]"_s;
constexpr int kEditProfileFormWidth = 480;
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
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"edit-profile-screen"_s);
  QPointer<EditProfileScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(self->back(), kEditProfileArea);
  });
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(bar);
  scope_.watch(currentUserProfileProvider, [self](const auto&) {
    if (self) self->showProfileState();
  });
  showProfileState();
}

EditProfileScreen::~EditProfileScreen() { lifetime_.end(); }

std::shared_ptr<EditProfileController> EditProfileScreen::controller() const {
  return scope_.read(editProfileControllerProvider.notifier());
}

void EditProfileScreen::showProfileState() {
  if (formBuilt_) return;
  const foundation::AsyncValue<api::UserProfileResponse> value = scope_.read(currentUserProfileProvider);
  if (const auto* profile = value.valueOrNull()) {
    buildForm(*profile);
    return;
  }
  delete body_;
  body_ = makeProfilePendingPage(value, this);
  layout_->addWidget(body_, 1);
}

void EditProfileScreen::buildForm(const api::UserProfileResponse& profile) {
  formBuilt_ = true;
  delete body_;
  body_ = nullptr;
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditProfileScreen> self(this);
  firstName_.setText(profile.firstName);
  lastName_.setText(profile.lastName.value_or(QString()));
  const QString url = profile.avatarUrl.value_or(QString()).trimmed();
  avatarUrl_ = url.isEmpty() ? std::nullopt : std::optional(url);

  done_ = new AuthTopBarCheckButton(s.settingsProfileDone());
  done_->setObjectName(u"edit-profile-done"_s);
  topBar_->setTrailing(done_);

  ScrollPage page =
      makeScrollPage(this, {.maxWidth = kEditProfileFormWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  auto* photoHolder = new QWidget(page.column);
  photoSlot_ = new QVBoxLayout(photoHolder);
  photoSlot_->setContentsMargins(0, 0, 0, 0);
  page.layout->addWidget(photoHolder, 0, Qt::AlignHCenter);
  photoButton_ = new KitTextButton(page.column);
  photoButton_->setObjectName(u"edit-profile-photo"_s);
  photoButton_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  page.layout->addWidget(photoButton_, 0, Qt::AlignHCenter);

  const auto nameField = [&](const QString& label, const QString& key, TextEditingController* text) {
    auto* field = new HalvorenTextField(label, text, page.column);
    field->setObjectName(key);
    field->setTextCapitalization(TextCapitalization::words);
    field->setInputFormatters({personNameInputFilter});
    field->setMaxLength(kEditProfileNameMaxLength);
    field->setMaxLines(1);
    page.layout->addWidget(field);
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
  page.layout->addWidget(new HalvorenFormCard({birthDateRow_}, page.column));
  errorSlot_ = new QWidget(page.column);
  new QVBoxLayout(errorSlot_);
  errorSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  page.layout->addWidget(errorSlot_);
  page.layout->addStretch(1);
  layout_->addWidget(page.area, 1);

  scope_.watch(editProfileControllerProvider, [self](const EditProfileState& state) {
    if (!self) return;
    self->state_ = state;
    self->render();
  });
  state_ = controller()->state();
  render();
}

void EditProfileScreen::render() {
  if (!formBuilt_) return;
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditProfileScreen> self(this);
  const bool busy = state_.avatarStatus == EditAvatarStatus::uploading || state_.isSubmitting;
  const auto openSheet = [self] {
    if (self) foundation::spawn(self->openPhotoSheet(), kEditProfileArea);
  };

  while (QLayoutItem* item = photoSlot_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QString initials = profileInitials(state_.firstName, state_.lastName);
  const bool hasImage = state_.pickedAvatarPreview.has_value() || avatarUrl_.has_value();
  if (state_.pickedAvatarPreview || !avatarUrl_ || state_.avatarStatus != EditAvatarStatus::idle) {
    auto* picker = new HalvorenAvatarPicker(initials);
    picker->setObjectName(u"edit-profile-avatar"_s);
    picker->setImage(state_.pickedAvatarPreview);
    picker->setProgress(state_.avatarProgress);
    picker->setStatus(editProfilePickerStatus(state_.avatarStatus, hasImage));
    picker->setOnTap(busy ? std::function<void()>() : std::function<void()>(openSheet));
    photoSlot_->addWidget(picker);
  } else {
    // The photo already on the server, loaded through the avatar cache.
    auto* avatar = new HalvorenAvatar(state_.firstName, 0, kEditProfileAvatarSize);
    avatar->setObjectName(u"edit-profile-avatar"_s);
    avatar->setInitials(initials);
    avatar->setThumbSize(240);
    avatar->setAvatarUrl(avatarUrl_);
    avatar->setOnTap(busy ? std::function<void()>() : std::function<void()>(openSheet));
    photoSlot_->addWidget(avatar);
  }
  photoButton_->setText(hasImage ? s.settingsProfileChangePhoto() : s.settingsProfileAddPhoto());
  photoButton_->setOnTap(busy ? std::function<void()>() : std::function<void()>(openSheet));

  birthDateRow_->setValue(state_.birthDate ? profileBirthDateText(*state_.birthDate, this)
                                           : s.settingsProfileBirthDateNotSet());

  while (QLayoutItem* item = errorSlot_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const std::optional<QString> error =
      state_.inlineError ? state_.inlineError : avatarRefusalText(state_.avatarRefusal, this);
  if (error) {
    auto* line = new FeedbackInline(FeedbackKind::error, *error, errorSlot_);
    line->setObjectName(u"edit-profile-error"_s);
    errorSlot_->layout()->addWidget(line);
  }
  done_->setOnTap(state_.canSave() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kEditProfileArea);
  })
                                   : std::function<void()>());
}

QCoro::Task<> EditProfileScreen::submit() {
  if (!state_.canSave()) co_return;
  auto alive = lifetime_.token();
  auto controller = this->controller();
  EditProfileMessages messages = editProfileMessages(this);
  const EditProfileSubmitOutcome outcome = co_await controller->submit(std::move(messages));
  if (!alive) co_return;
  if (outcome == EditProfileSubmitOutcome::success || outcome == EditProfileSubmitOutcome::noChange)
    co_await BackNavigation::popOrHome(scope_.container(), this);
}

QCoro::Task<> EditProfileScreen::back() {
  auto alive = lifetime_.token();
  if (formBuilt_ && state_.isDirty()) {
    const bool discard = co_await askDiscardProfileChanges(this);
    if (!alive || !discard) co_return;
  }
  co_await BackNavigation::popOrHome(scope_.container(), this);
}

QCoro::Task<> EditProfileScreen::openPhotoSheet() {
  auto alive = lifetime_.token();
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  PhotoActionSheetTexts texts{.title = s.settingsProfilePhotoTitle(),
                              .choose = s.settingsProfilePhotoChoose(),
                              .remove = s.settingsProfilePhotoRemove(),
                              .cancel = s.settingsProfileCancel()};
  const bool canRemove = state_.pickedAvatarBytes.has_value();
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
      co_await BirthDatePickerSheet::show(this, controller->today(), state_.birthDate);
  if (!alive || !picked) co_return;
  controller->onBirthDatePicked(*picked);
}

}  // namespace halvoren
