// PersonRef: the light reference to a person that another screen shows (a chat's sender, a mention, a group
// participant, a task's people) and who may or may not be in the user's address book. It travels as the
// extra of "/person"; the opener turns it into the contact detail when the address book knows the person.
//
//   PersonRef ref{.userId = 42, .displayName = u"Maria Ivanova"_s, .username = u"maria"_s};
//   Contact draft = ref.toContact();             // firstName "Maria", lastName "Ivanova", source "MANUAL"
//   std::optional<Contact> known = matchAddressBookEntry(list, ref.userId, ref.username);
//
// A value; any thread.
#pragma once

#include "app/core/people/contact.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace halvoren {

struct PersonRef {
  qint64 userId = 0;
  QString displayName;
  // The handle without the at sign.
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  // A line under the name, such as the person's role in a group chat.
  std::optional<QString> subtitle;

  // An in-memory contact with the names split as splitPersonName does, for opening a chat with the person.
  Contact toContact() const;

  bool operator==(const PersonRef&) const = default;
};

size_t qHash(const PersonRef& person, size_t seed = 0);

// The trimmed name split at its first blank: the first name, and the trimmed rest when there is a blank.
std::pair<QString, std::optional<QString>> splitPersonName(const QString& displayName);

// The address-book entry of a person: the first contact with `userId`; else the first contact without a
// user id whose handle equals `username` (trimmed, any case), given that user id. A contact linked to
// another user never matches by handle. None while the list is not loaded.
std::optional<Contact> matchAddressBookEntry(const std::optional<QList<Contact>>& contacts, qint64 userId,
                                             const std::optional<QString>& username);

}  // namespace halvoren
