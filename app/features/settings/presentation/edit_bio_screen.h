// EditBioScreen: "/settings/bio", the editor of the own "about" text over EditProfileController. "Done"
// saves it and closes; back with an unsaved change asks first.
//
//   auto* screen = new EditBioScreen(container);
//
// Keys: "edit-bio-screen", "edit-bio-done", "edit-bio-field", "edit-bio-error". UI thread only; the container
// outlives the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/settings/presentation/profile_fields_page.h"

namespace halvoren {

class EditBioScreen : public ProfileFieldsPage {
  Q_OBJECT

 public:
  explicit EditBioScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void buildFields(const api::UserProfileResponse& profile, QWidget* column, QVBoxLayout* layout) override;
  void render() override;

 private:
  TextEditingController bio_;
};

}  // namespace halvoren
