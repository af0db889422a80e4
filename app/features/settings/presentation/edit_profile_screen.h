// EditProfileScreen: "/settings/edit", the editor of the own photo, first and last name and birth date, over
// EditProfileController. "Done" saves what changed and closes; back with unsaved edits asks first.
//
//   auto* screen = new EditProfileScreen(container);
//
// The form is built once from the profile when it has loaded; the fields keep what the user typed and only
// report it to the controller. Keys: "edit-profile-screen", "edit-profile-done", "edit-profile-avatar",
// "edit-profile-photo", "edit-profile-first-name", "edit-profile-last-name", "edit-profile-birth-date",
// "edit-profile-error"; the photo sheet's "edit-profile-photo-choose", "-remove", "-cancel". UI thread only;
// the container outlives the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/settings/presentation/profile_fields_page.h"

#include <optional>

namespace halvoren {

class HalvorenFormRow;
class HalvorenTextField;
class KitTextButton;

class EditProfileScreen : public ProfileFieldsPage {
  Q_OBJECT

 public:
  explicit EditProfileScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  QCoro::Task<> openPhotoSheet();
  QCoro::Task<> pickBirthDate();

 protected:
  void buildFields(const api::UserProfileResponse& profile, QWidget* column, QVBoxLayout* layout) override;
  void render() override;

 private:
  std::optional<QString> avatarUrl_;
  TextEditingController firstName_;
  TextEditingController lastName_;
  QVBoxLayout* photoSlot_ = nullptr;
  KitTextButton* photoButton_ = nullptr;
  HalvorenTextField* firstNameField_ = nullptr;
  HalvorenTextField* lastNameField_ = nullptr;
  HalvorenFormRow* birthDateRow_ = nullptr;
};

}  // namespace halvoren
