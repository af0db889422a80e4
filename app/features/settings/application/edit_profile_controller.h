// EditProfileController: the own profile's editor behind the profile screen, the bio screen and the settings'
// quick photo change. It keeps the edited values, and on submit sends only what changed (PATCH
// /api/v1/user/profile), uploads a newly picked photo through the upload pipeline and reloads the cached own
// profile.
//
//   scope_.watch(editProfileControllerProvider, [this](const EditProfileState& s) { render(s); });
//   auto c = scope_.read(editProfileControllerProvider.notifier());
//   c->onFirstNameChanged(u"Anna"_s);
//   EditProfileSubmitOutcome outcome = co_await c->submit(messages);   // keep `c` while awaiting
//
// Holds no texts of its own: the screens pass the failure texts into submit. Reads the own profile once, when
// built. Only one submit runs at a time (a second one is refused), so two profile changes are never in flight
// together. Disposed with the last screen that watches it; state changes after that are dropped. UI thread
// only.
#pragma once

#include "app/features/settings/application/edit_profile_state.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren::foundation {
class Clock;
class HttpException;
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

// The texts submit shows, in the screen's language.
struct EditProfileMessages {
  QString photoFailed;
  QString tooYoung;
  QString fallback;
  QString photoTooLarge;  // the server refused the photo's size
};

class EditProfileController : public foundation::StateNotifier<EditProfileState> {
 public:
  explicit EditProfileController(foundation::Ref& ref);

  void onFirstNameChanged(const QString& text);
  void onLastNameChanged(const QString& text);
  void onBioChanged(const QString& text);
  void onBirthDatePicked(const QDate& date);
  // Asks the picker for one picture from the gallery and holds it; a file above kAvatarMaxBytes or of no
  // known picture type is refused (avatarStatus failed, avatarRefusal says why) and nothing is held.
  QCoro::Task<> pickAvatar();
  void clearPickedAvatar();

  QCoro::Task<EditProfileSubmitOutcome> submit(EditProfileMessages messages);

  // Today's date on the device, the day the minimum age is counted from.
  QDate today() const;

 private:
  void patch(const std::function<void(EditProfileState&)>& change);
  EditProfileSubmitOutcome mapSubmitError(const foundation::HttpException& error,
                                          const EditProfileMessages& messages);
  QCoro::Task<bool> uploadAvatar(EditProfileMessages messages);
  QCoro::Task<> refreshProfileCache();

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
};

extern const foundation::NotifierProvider<EditProfileController> editProfileControllerProvider;

}  // namespace halvoren
