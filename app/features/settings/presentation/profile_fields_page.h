// ProfileFieldsPage: an editor of the own profile's fields over EditProfileController (the photo, names and
// birth date; the "about" text): it follows the controller's state once its form is built, "Done" saves
// through the controller and closes, and back with unsaved edits asks before dropping them.
//
// An editor builds its fields in `buildFields`, calls `followController()` at their end, and shows the state
// in `render` (which ends with `renderFooter`).
//
//   class EditBioScreen : public ProfileFieldsPage { … };   // edit_bio_screen.cpp
//
// UI thread only; the container outlives the page.
#pragma once

#include "app/features/settings/application/edit_profile_controller.h"
#include "app/features/settings/presentation/profile_editor_page.h"

#include <memory>

namespace halvoren {

class ProfileFieldsPage : public ProfileEditorPage {
  Q_OBJECT

 public:
  QCoro::Task<> submit() override;
  QCoro::Task<> back() override;

 protected:
  using ProfileEditorPage::ProfileEditorPage;

  // Takes the controller's state now and after every change, each time shown by `render`.
  void followController();
  // Shows `state()`; called only once the form is built.
  virtual void render() = 0;
  const EditProfileState& state() const { return state_; }
  std::shared_ptr<EditProfileController> controller() const;

 private:
  EditProfileState state_;
};

}  // namespace halvoren
