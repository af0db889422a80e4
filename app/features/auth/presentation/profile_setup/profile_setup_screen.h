// ProfileSetupScreen: "/profile-setup", the registration form shown after the code of a new phone was
// verified. It shows ProfileSetupController's state, forwards every edit to it, opens the photo sheet and the
// birth-date picker, submits, and leaves for the destination of the outcome (always replacing the location).
//
//   auto* screen = new ProfileSetupScreen(container, ProfileSetupArgs{phone, registrationToken});
//
// The form sits in the sign-in frame (SignInPage): the adaptive layout with a 520 px card on windows whose
// shorter side is at least 600 px, the floating app bar over a column of at most 480 px otherwise; the check
// button is its trailing control. Keys: "profile-setup-first-name", "-last-name", "-username", "-birth-date",
// "-photo", "-avatar", "-continue", "-check", "-inline-error", "-network-error". UI thread only; closing the
// screen disposes the controller with its pending username check.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/auth/application/profile_setup_controller.h"
#include "app/features/auth/application/profile_setup_providers.h"
#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <memory>

class QVBoxLayout;

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenAvatarPicker;
class HalvorenFormRow;
class HalvorenTextField;
class KitLabel;
class KitTextButton;
class PrimaryButton;
class UsernameAvailabilityLink;

// Where the form leaves for after `outcome`: the location and its extra; none to stay.
struct ProfileSetupDestination {
  QString location;
  std::any extra;
};
std::optional<ProfileSetupDestination> profileSetupDestination(
    ProfileSetupSubmitOutcome outcome, const ProfileSetupController& controller,
    const RegistrationOutcomeExtraFactory& outcomeExtra);

class ProfileSetupScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTabletFormWidth = 520;
  static constexpr int kNameMaxLength = 100;
  static constexpr int kUsernameMaxLength = 30;

  ProfileSetupScreen(foundation::ProviderContainer& container, ProfileSetupArgs args,
                     QWidget* parent = nullptr);
  ~ProfileSetupScreen() override;

  // Submit enabling: not submitting, both names present and a well-formed username.
  static bool ctaEnabled(const ProfileSetupState& state);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildHeader();
  void buildFields();
  void render();
  void back();
  void submit();
  QCoro::Task<> runSubmit();
  QCoro::Task<> openAvatarSheet();
  QCoro::Task<> pickBirthDate();
  std::shared_ptr<ProfileSetupController> controller() const;

  foundation::ConsumerScope scope_;
  ProfileSetupArgs args_;
  ProfileSetupKey key_;
  ProfileSetupState state_;
  foundation::Lifetime lifetime_;
  TextEditingController firstName_;
  TextEditingController lastName_;
  TextEditingController username_;

  QWidget* form_;
  QVBoxLayout* formLayout_;
  AuthTopBarCheckButton* check_ = nullptr;
  KitLabel* title_;
  KitLabel* subtitle_;
  HalvorenAvatarPicker* avatar_;
  KitTextButton* photo_;
  HalvorenTextField* firstNameField_;
  HalvorenTextField* lastNameField_;
  HalvorenTextField* usernameField_;
  UsernameAvailabilityLink* usernameHint_;
  HalvorenFormRow* birthDateRow_;
  QWidget* inlineErrorSlot_;
  QWidget* inlineError_ = nullptr;
  QWidget* networkSlot_;
  QWidget* networkBanner_ = nullptr;
  std::optional<NetworkErrorReason> shownNetworkError_;
  std::optional<QString> shownInlineError_;
  PrimaryButton* continue_;
};

}  // namespace halvoren
