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

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/users_models.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class AuthTopBarCheckButton;
class HalvorenTextField;
class UsernameAvailabilityLink;

class EditUsernameScreen : public QWidget {
  Q_OBJECT

 public:
  explicit EditUsernameScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~EditUsernameScreen() override;

  QCoro::Task<> submit();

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
  EditUsernameState state_;
  TextEditingController username_;
  HalvorenTextField* field_ = nullptr;
  UsernameAvailabilityLink* hint_ = nullptr;
  QWidget* errorSlot_ = nullptr;
};

}  // namespace halvoren
