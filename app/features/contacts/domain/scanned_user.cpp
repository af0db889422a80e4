#include "app/features/contacts/domain/scanned_user.h"

namespace halvoren {

QString publicUserDisplayName(const PublicUserProfile& user) {
  const QString initial = user.lastNameInitial.value_or(QString()).trimmed();
  if (initial.isEmpty()) return user.firstName;
  return user.firstName + u' ' + initial + u'.';
}

}  // namespace halvoren
