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
#include "app/features/settings/presentation/profile_editor_page.h"

namespace halvoren {

class EditBioScreen : public ProfileEditorPage {
  Q_OBJECT

 public:
  explicit EditBioScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  QCoro::Task<> submit() override;
  QCoro::Task<> back() override;

 protected:
  void buildFields(const api::UserProfileResponse& profile, QWidget* column, QVBoxLayout* layout) override;

 private:
  void render();

  EditProfileState state_;
  TextEditingController bio_;
};

}  // namespace halvoren
