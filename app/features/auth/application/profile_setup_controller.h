// ProfileSetupController: the registration form's state and its actions — the field handlers with the
// debounced username check, photo picking, and the submission that creates the account, stores the session
// tokens, completes a church join begun before sign-in, decides where the new user lands and uploads the
// photo.
//
//   auto key = ProfileSetupKey{args.registrationToken, args.phoneE164};
//   scope_.watch(profileSetupControllerProvider(key), [this](const ProfileSetupState& s) { render(s); });
//   auto c = scope_.read(profileSetupControllerProvider(key).notifier());
//   c->onUsernameChanged(u"Anna_K"_s);                    // stored as "anna_k"; checked 400 ms after typing
//   stops ProfileSetupSubmitOutcome outcome = co_await c->submit(messages);
//
// Never throws and never navigates: failures land in `inlineError` / `networkError`, the outcome says where
// to go. Registration sets the session state itself (AuthenticatedNoWorkspace, or the joined church). One
// member per (registration token, phone), disposed with the screen; disposal cancels a pending username
// check, and state changes after it are dropped. Callers keep the controller (its shared_ptr) while they
// await submit(): once the account exists, submit finishes the session, the join and the photo upload even if
// the screen went. UI thread only.
#pragma once

#include "app/core/deeplink/pending_church_join.h"
#include "app/features/auth/application/profile_setup_state.h"
#include "foundation/async/timer.h"
#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_exception.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct ProfileSetupKey {
  QString registrationToken;
  QString phoneE164;
  bool operator==(const ProfileSetupKey&) const = default;
};
inline size_t qHash(const ProfileSetupKey& key, size_t seed = 0) {
  return foundation::hashValue(std::tie(key.registrationToken, key.phoneE164), seed);
}

class ProfileSetupController : public foundation::StateNotifier<ProfileSetupState> {
 public:
  static constexpr std::chrono::milliseconds kUsernameDebounce{400};
  static inline const QString kPrivacyPolicyVersion = QStringLiteral("1.0.0");
  static inline const QString kEulaVersion = QStringLiteral("1.1.0");
  static inline const QString kDpaVersion = QStringLiteral("1.0.0");

  ProfileSetupController(foundation::Ref& ref, const ProfileSetupKey& key);

  const QString& registrationToken() const { return key_.registrationToken; }
  const QString& phoneE164() const { return key_.phoneE164; }
  // The pending church join the last submission acted on (its name and slug), or none.
  const std::optional<PendingChurchJoinRequest>& joinTarget() const { return joinTarget_; }
  // The reason name of a failed church join ("unknown" when none was given).
  const std::optional<QString>& joinFailureReason() const { return joinFailureReason_; }

  void onFirstNameChanged(const QString& value);
  void onLastNameChanged(const QString& value);
  void onUsernameChanged(const QString& value);
  void onBirthDatePicked(const QDate& value);
  QCoro::Task<> pickAvatar();
  void clearAvatar();

  QCoro::Task<ProfileSetupSubmitOutcome> submit(ProfileSetupMessages messages);

 protected:
  void onDispose() override;

 private:
  enum class PendingJoinOutcome { none, joined, failed };

  void patch(const std::function<void(ProfileSetupState&)>& change);
  QCoro::Task<> checkUsername(QString value);
  // Sends the registration and saves the new session's tokens: none once the account exists, else the
  // outcome of the refusal or failure (already shown in the state).
  QCoro::Task<std::optional<ProfileSetupSubmitOutcome>> createAccount(ProfileSetupState form,
                                                                      ProfileSetupMessages messages);
  // What follows the new account: the pending church join, the session state and the photo's upload.
  QCoro::Task<ProfileSetupSubmitOutcome> finishRegistration(ProfileSetupState form,
                                                            ProfileSetupMessages messages);
  QCoro::Task<PendingJoinOutcome> joinPendingChurchIfAny();
  bool deferVitrineJoinReplay();
  QCoro::Task<> uploadAvatarAfterRegistration(QByteArray bytes, QString failedMessage);
  ProfileSetupSubmitOutcome mapSubmitError(const foundation::HttpException& error,
                                           const ProfileSetupMessages& messages);
  QDate today() const;

  foundation::ProviderContainer* container_;
  ProfileSetupKey key_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer usernameDebounce_;
  qint64 usernameCheckSeq_ = 0;
  std::optional<PendingChurchJoinRequest> joinTarget_;
  std::optional<QString> joinFailureReason_;
};

extern const foundation::NotifierFamily<ProfileSetupController, ProfileSetupKey>
    profileSetupControllerProvider;

}  // namespace halvoren
