#include "app/features/settings/application/edit_profile_state.h"

namespace halvoren {

EditProfileState EditProfileState::fromProfile(const api::UserProfileResponse& profile) {
  EditProfileState state;
  state.firstName = state.initialFirstName = profile.firstName;
  state.lastName = state.initialLastName = profile.lastName.value_or(QString());
  state.bio = state.initialBio = profile.bio.value_or(QString());
  state.birthDate = state.initialBirthDate = profileBirthDate(profile);
  return state;
}

bool EditProfileState::birthDateChanged() const { return !isSameBirthDate(birthDate, initialBirthDate); }

bool EditProfileState::isDirty() const {
  return firstName.trimmed() != initialFirstName.trimmed() ||
         lastName.trimmed() != initialLastName.trimmed() || bio.trimmed() != initialBio.trimmed() ||
         birthDateChanged() || pickedAvatarBytes.has_value();
}

bool EditProfileState::canSave() const {
  return isDirty() && !firstName.trimmed().isEmpty() && !isSubmitting &&
         avatarStatus != EditAvatarStatus::uploading;
}

bool isSameBirthDate(const std::optional<QDate>& a, const std::optional<QDate>& b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  return a->year() == b->year() && a->month() == b->month() && a->day() == b->day();
}

std::optional<QDate> profileBirthDate(const api::UserProfileResponse& profile) {
  if (!profile.birthDate) return std::nullopt;
  return profile.birthDate->date();
}

std::optional<api::UpdateUserProfileRequest> buildProfileDiffRequest(const EditProfileState& state) {
  api::UpdateUserProfileRequest request;
  bool changed = false;
  const auto diff = [&](const QString& value, const QString& initial, std::optional<QString>& field) {
    const QString trimmed = value.trimmed();
    if (trimmed == initial.trimmed()) return;
    field = trimmed;
    changed = true;
  };
  diff(state.firstName, state.initialFirstName, request.firstName);
  diff(state.lastName, state.initialLastName, request.lastName);
  diff(state.bio, state.initialBio, request.bio);
  if (state.birthDateChanged()) {
    changed = true;
    if (state.birthDate) {
      request.birthDate = foundation::DateTime::utc(state.birthDate->year(), state.birthDate->month(),
                                                    state.birthDate->day());
    }
  }
  if (!changed) return std::nullopt;
  return request;
}

}  // namespace halvoren
