// EditProfileState: the signed-in user's own profile as the profile and bio editors hold it while the user
// edits it: the typed values beside the values loaded with the profile, a newly picked photo and its upload.
//
//   auto state = EditProfileState::fromProfile(profile);
//   state.lastName = u""_s;
//   state.isDirty();            // true: the last name was emptied
//   state.canSave();            // also needs a first name, no running submit and no photo on its way
//
// Texts are kept as typed (not trimmed); comparisons trim. Birth dates are calendar dates. Values; any thread.
#pragma once

#include "halvoren_api/model/users_models.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

namespace halvoren {

enum class EditAvatarStatus { idle, picked, uploading, failed };

// Why the last photo pick was refused before anything was sent: too many bytes, or no picture the server
// takes (JPEG, PNG, WebP, GIF).
enum class EditAvatarRefusal { none, tooLarge, notAPicture };

enum class EditProfileSubmitOutcome { success, noChange, invalidInput, failure };

struct EditProfileState {
  QString firstName;
  QString lastName;
  QString bio;
  std::optional<QDate> birthDate;
  QString initialFirstName;
  QString initialLastName;
  QString initialBio;
  std::optional<QDate> initialBirthDate;
  std::optional<QByteArray> pickedAvatarBytes;
  std::optional<QString> pickedAvatarContentType;
  std::optional<QImage> pickedAvatarPreview;
  EditAvatarStatus avatarStatus = EditAvatarStatus::idle;
  EditAvatarRefusal avatarRefusal = EditAvatarRefusal::none;
  double avatarProgress = 0.0;
  bool isSubmitting = false;
  std::optional<QString> inlineError;

  static EditProfileState fromProfile(const api::UserProfileResponse& profile);

  bool isDirty() const;
  bool canSave() const;
  bool birthDateChanged() const;

  bool operator==(const EditProfileState&) const = default;
};

// Both none, or the same year, month and day.
bool isSameBirthDate(const std::optional<QDate>& a, const std::optional<QDate>& b);

// The calendar day a profile's birth date stands for, read in the zone the server wrote it in.
std::optional<QDate> profileBirthDate(const api::UserProfileResponse& profile);

// Only what changed, trimmed; an emptied last name or bio goes as the empty text, a new birth date as midnight
// UTC of its day, a removed one not at all. None when nothing of the four fields changed.
std::optional<api::UpdateUserProfileRequest> buildProfileDiffRequest(const EditProfileState& state);

}  // namespace halvoren
