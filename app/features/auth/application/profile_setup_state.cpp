#include "app/features/auth/application/profile_setup_state.h"

#include "foundation/di/family_key.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

QString optionalText(const std::optional<QString>& value) {
  return value ? u"\""_s + *value + u"\""_s : u"null"_s;
}

}  // namespace

QString ProfileSetupState::toString() const {
  return u"ProfileSetupState(firstName: \"%1\", lastName: %2, username: \"%3\", birthDate: %4, "
         u"avatarUploadId: %5, "
         u"pickedAvatarPreview: %6, pickedAvatarBytes: %7, pickedAvatarContentType: %8, usernameStatus: %9, "
         u"avatarStatus: %10, avatarProgress: %11, isSubmitting: %12, inlineError: %13, networkError: %14)"_s
             .arg(firstName, optionalText(lastName), username,
                  birthDate ? birthDate->toString(Qt::ISODate) : u"null"_s,
                  avatarUploadId ? QString::number(*avatarUploadId) : u"null"_s,
                  pickedAvatarPreview ? u"image"_s : u"null"_s,
                  pickedAvatarBytes ? QString::number(pickedAvatarBytes->size()) + u" bytes"_s : u"null"_s,
                  optionalText(pickedAvatarContentType), QString::number(static_cast<int>(usernameStatus)))
             .arg(static_cast<int>(avatarStatus))
             .arg(avatarProgress)
             .arg(isSubmitting ? u"true"_s : u"false"_s, optionalText(inlineError),
                  networkError ? QString::number(static_cast<int>(*networkError)) : u"null"_s);
}

size_t qHash(const ProfileSetupState& s, size_t seed) {
  using foundation::hashValue;
  seed = hashValue(std::tie(s.firstName, s.lastName, s.username, s.pickedAvatarContentType, s.inlineError),
                   seed);
  seed = hashValue(std::make_tuple(s.birthDate ? s.birthDate->toJulianDay() : qint64(-1), s.avatarUploadId,
                                   s.pickedAvatarBytes ? qHash(*s.pickedAvatarBytes) : size_t(0),
                                   s.pickedAvatarPreview ? s.pickedAvatarPreview->cacheKey() : qint64(0)),
                   seed);
  return hashValue(
      std::make_tuple(s.usernameStatus, s.avatarStatus, s.avatarProgress, s.isSubmitting, s.networkError),
      seed);
}

}  // namespace halvoren
