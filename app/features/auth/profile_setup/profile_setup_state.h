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

#include "app/features/auth/args/profile_setup_args.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

namespace halvoren {

// 5 to 30 characters: a lower-case latin letter, then lower-case latin letters, digits and "_".
inline constexpr char kUsernameRegex[] = "^[a-z][a-z0-9_]{4,29}$";
inline constexpr int kMinRegistrationAgeYears = 12;

enum class UsernameStatus { idle, checking, available, taken, invalidFormat, tooShort, badStart, badChars };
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

// The status a locally refused username gets, or none when it needs the server's answer. `value` is
// lower-cased.
std::optional<UsernameStatus> classifyLocalUsername(const QString& value);
// Whether a birth date on `birthDate` is old enough on `today` (29 February rolls over to 1 March).
bool isAtLeastMinRegistrationAge(const QDate& birthDate, const QDate& today,
                                 int minAgeYears = kMinRegistrationAgeYears);
// The latest birth date `minAgeYears` allows on `today`.
QDate latestBirthDate(const QDate& today, int minAgeYears);

}  // namespace halvoren
