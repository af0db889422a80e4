#include "app/core/people/contact_shared_content.h"

namespace halvoren {

QString ContactSharedContent::displayName() const {
  const QString first = firstName.value_or(QString()).trimmed();
  if (first.isEmpty()) return QString();
  const QString initial = lastNameInitial.value_or(QString()).trimmed();
  return initial.isEmpty() ? first : first + u' ' + initial + u'.';
}

}  // namespace halvoren
