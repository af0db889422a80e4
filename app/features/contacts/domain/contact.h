// Contact: one entry of the user's address book, as the chat screens and pickers pass it around: its server
// id, the account behind it (none for a contact without one), names, avatar and whether the person may be
// written to.
//
//   if (contact.canBeMessaged()) openPersonalChat(container, context, contact);
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct Contact {
  qint64 id = 0;
  std::optional<qint64> userId;
  QString firstName;
  std::optional<QString> lastName;
  // The name the address book shows; empty falls back to the first and last name.
  QString displayName;
  std::optional<QString> avatarUrl;
  std::optional<QString> phone;
  // The person has turned off messages from contacts.
  bool notReachableByMessage = false;

  // The display name, else "first last" trimmed.
  QString shownName() const {
    const QString shown = displayName.trimmed();
    if (!shown.isEmpty()) return shown;
    return (firstName + u' ' + lastName.value_or(QString())).trimmed();
  }
  // Only a contact with an account who accepts messages can be written to.
  bool canBeMessaged() const { return userId.has_value() && !notReachableByMessage; }

  bool operator==(const Contact&) const = default;
};

}  // namespace halvoren
