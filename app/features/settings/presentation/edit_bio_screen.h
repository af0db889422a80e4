// EditBioScreen: "/settings/bio", the editor of the own "about" text over EditProfileController. "Done"
// saves it and closes; back with an unsaved change asks first.
//
//   auto* screen = new EditBioScreen(container);
//
// Keys: "edit-bio-screen", "edit-bio-done", "edit-bio-field", "edit-bio-error". UI thread only; the container
// outlives the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/settings/application/edit_profile_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class AuthTopBarCheckButton;

class EditBioScreen : public QWidget {
  Q_OBJECT

 public:
  explicit EditBioScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~EditBioScreen() override;

  QCoro::Task<> submit();
  QCoro::Task<> back();

 private:
  void showProfileState();
  void buildForm(const api::UserProfileResponse& profile);
  void render();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  AuthTopBar* topBar_ = nullptr;
  AuthTopBarCheckButton* done_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  bool formBuilt_ = false;
  EditProfileState state_;
  TextEditingController bio_;
  QWidget* errorSlot_ = nullptr;
};

}  // namespace halvoren
