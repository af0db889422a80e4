#include "app/features/contacts/domain/contacts_sort.h"

namespace halvoren {

QList<Contact> sortContactsOnlineFirst(const QList<Contact>& contacts, const QSet<qint64>& online) {
  QList<Contact> first;
  QList<Contact> rest;
  for (const Contact& contact : contacts) {
    if (contact.userId && online.contains(*contact.userId))
      first.append(contact);
    else
      rest.append(contact);
  }
  first.append(rest);
  return first;
}

}  // namespace halvoren
