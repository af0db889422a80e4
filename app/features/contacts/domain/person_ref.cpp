#include "app/features/contacts/domain/person_ref.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString handleOf(const std::optional<QString>& username) {
  return username.value_or(QString()).trimmed().toLower();
}

}  // namespace

std::pair<QString, std::optional<QString>> splitPersonName(const QString& displayName) {
  const QString name = displayName.trimmed();
  const qsizetype blank = name.indexOf(u' ');
  if (blank < 0) return {name, std::nullopt};
  return {name.left(blank), name.mid(blank + 1).trimmed()};
}

Contact PersonRef::toContact() const {
  Contact contact;
  auto [first, last] = splitPersonName(displayName);
  contact.firstName = std::move(first);
  contact.lastName = std::move(last);
  contact.userId = userId;
  contact.username = username;
  contact.avatarUrl = avatarUrl;
  contact.source = u"MANUAL"_s;
  return contact;
}

size_t qHash(const PersonRef& person, size_t seed) {
  return qHashMulti(seed, person.userId, person.displayName, person.username.value_or(QString()),
                    person.avatarUrl.value_or(QString()), person.subtitle.value_or(QString()));
}

std::optional<Contact> matchAddressBookEntry(const std::optional<QList<Contact>>& contacts, qint64 userId,
                                             const std::optional<QString>& username) {
  if (!contacts) return std::nullopt;
  for (const Contact& contact : *contacts) {
    if (contact.userId == userId) return contact;
  }
  const QString handle = handleOf(username);
  if (handle.isEmpty()) return std::nullopt;
  for (const Contact& contact : *contacts) {
    if (!contact.userId && handleOf(contact.username) == handle) return contact.withUserId(userId);
  }
  return std::nullopt;
}

}  // namespace halvoren
