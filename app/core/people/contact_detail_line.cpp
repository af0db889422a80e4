#include "app/core/people/contact_detail_line.h"

namespace halvoren {

std::optional<QString> contactDetailLine(const Contact& contact) {
  const QString title = contact.title.value_or(QString()).trimmed();
  if (!title.isEmpty()) return title;
  const QString handle = contact.username.value_or(QString()).trimmed();
  if (!handle.isEmpty()) return QStringLiteral("@") + handle;
  const QString phone = contact.phone.value_or(QString()).trimmed();
  if (!phone.isEmpty()) return phone;
  return std::nullopt;
}

}  // namespace halvoren
