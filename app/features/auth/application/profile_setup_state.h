// ProfileSetupState and its enumerations: what the registration form holds while a new user fills it in, as
// ProfileSetupController publishes it. ProfileSetupArgs (args/profile_setup_args.h) is the route argument of
// "/profile-setup".
//
//   if (state.usernameStatus == UsernameStatus::available) …
//   QRegularExpression(kUsernameRegex).match(state.username).hasMatch();
//
// Immutable values, changed by copies; equality compares every field (the photo bytes byte by byte). Any
// thread.
#pragma once

#include "app/core/utils/username_rules.h"
#include "app/features/auth/domain/args/profile_setup_args.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

namespace halvoren {

enum class AvatarStatus { none, cropping, uploading, done, failed };
enum class NetworkErrorReason { rateLimit, tokenExpired, transport };

enum class ProfileSetupSubmitOutcome {
  success,
  successPendingInvite,
  successJoinedChurch,
  successJoinPending,
  successJoinFailed,
  invalidInput,
  usernameRejected,
  phoneInGracePeriod,
  tokenExpired,
  failure,
};

struct ProfileSetupState {
  QString firstName;
  std::optional<QString> lastName;  // an empty text is stored as none
  QString username;                 // lower-cased as typed
  std::optional<QDate> birthDate;
  std::optional<qint64> avatarUploadId;
  std::optional<QImage> pickedAvatarPreview;
  std::optional<QByteArray> pickedAvatarBytes;
  std::optional<QString> pickedAvatarContentType;
  UsernameStatus usernameStatus = UsernameStatus::idle;
  AvatarStatus avatarStatus = AvatarStatus::none;
  double avatarProgress = 0.0;
  bool isSubmitting = false;
  std::optional<QString> inlineError;
  std::optional<NetworkErrorReason> networkError;

  bool operator==(const ProfileSetupState&) const = default;
  // Every field by name and value, for test failures and diagnostics (the bytes by their size only).
  QString toString() const;
};
size_t qHash(const ProfileSetupState& state, size_t seed = 0);

// The texts of submit(), in the user's language.
struct ProfileSetupMessages {
  QString avatarUploadFailed;
  QString tooYoung;
  QString firstNameRequired;
  QString lastNameRequired;
  QString sessionExpired;
  QString usernameFormat;
  QString usernameRequired;
  QString usernameTaken;
};

}  // namespace halvoren
