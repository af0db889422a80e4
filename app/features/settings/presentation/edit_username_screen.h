// EditUsernameScreen: "/settings/username", the own username's editor over EditUsernameController: the field
// with its live availability, and "Done" once the server has said the new name is free.
//
//   auto* screen = new EditUsernameScreen(container);
//
// Keys: "edit-username-screen", "edit-username-done", "edit-username-field", "edit-username-hint",
// "edit-username-error". UI thread only; the container outlives the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/settings/application/edit_username_controller.h"
#include "app/features/settings/presentation/profile_editor_page.h"

namespace halvoren {

class HalvorenTextField;
class UsernameAvailabilityLink;

class EditUsernameScreen : public ProfileEditorPage {
  Q_OBJECT

 public:
  explicit EditUsernameScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  QCoro::Task<> submit() override;

 protected:
  void buildFields(const api::UserProfileResponse& profile, QWidget* column, QVBoxLayout* layout) override;

 private:
  void render();

  EditUsernameState state_;
  TextEditingController username_;
  HalvorenTextField* field_ = nullptr;
  UsernameAvailabilityLink* hint_ = nullptr;
};

}  // namespace halvoren
