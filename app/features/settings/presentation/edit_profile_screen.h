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
#include "app/features/settings/application/edit_profile_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class AuthTopBarCheckButton;
class HalvorenAvatar;
class HalvorenAvatarPicker;
class HalvorenFormRow;
class HalvorenTextField;
class KitTextButton;

class EditProfileScreen : public QWidget {
  Q_OBJECT

 public:
  explicit EditProfileScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~EditProfileScreen() override;

  QCoro::Task<> submit();
  QCoro::Task<> back();
  QCoro::Task<> openPhotoSheet();
  QCoro::Task<> pickBirthDate();

 private:
  void showProfileState();
  void buildForm(const api::UserProfileResponse& profile);
  void render();
  std::shared_ptr<EditProfileController> controller() const;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  AuthTopBar* topBar_ = nullptr;
  AuthTopBarCheckButton* done_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  bool formBuilt_ = false;
  std::optional<QString> avatarUrl_;
  EditProfileState state_;
  TextEditingController firstName_;
  TextEditingController lastName_;
  QVBoxLayout* photoSlot_ = nullptr;
  KitTextButton* photoButton_ = nullptr;
  HalvorenTextField* firstNameField_ = nullptr;
  HalvorenTextField* lastNameField_ = nullptr;
  HalvorenFormRow* birthDateRow_ = nullptr;
  QWidget* errorSlot_ = nullptr;
};

}  // namespace halvoren
