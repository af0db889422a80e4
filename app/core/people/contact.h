// Contact: one entry of the user's address book — a personal contact the user keeps (it has a server id) or
// a co-member of one of the user's workspaces that the server lists beside them (a user id only). The
// contacts list, the pickers and the chat screens pass it around; other areas build one in memory to open a
// person.
//
//   if (contact.canBeMessaged()) openPersonalChat(container, context, contact);
//   label->setText(contact.shownName());          // "Ivan Petrovich Sidorov", else the phone, else "?"
//   avatar->setInitials(contact.initials());       // "IS": the middle name never counts
//
// `id` is the server id of a personal contact and 0 for a workspace co-member who is none: server ids start
// at 1. An empty `workspaceIds` means the contact belongs to no particular workspace and is in every scope.
// A value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

struct Contact {
  qint64 id = 0;
  std::optional<qint64> userId;
  QString firstName;
  std::optional<QString> lastName;
  // A name given by whoever built the contact in memory; empty: the name is made of the parts.
  QString displayName;
  std::optional<QString> avatarUrl;
  std::optional<QString> phone;
  // The person has turned off messages from contacts.
  bool notReachableByMessage = false;
  std::optional<QString> middleName;
  // The handle of the linked user, without the at sign.
  std::optional<QString> username;
  // "MANUAL", "QR", "WORKSPACE" or whatever else the server sends.
  QString source = QStringLiteral("MANUAL");
  std::optional<QString> title;
  std::optional<QString> bio;
  std::optional<foundation::DateTime> birthDate;
  // Month and day without a year, as the server sends it ("MM-DD").
  std::optional<QString> birthday;
  bool isFavorite = false;
  bool isWorkspaceMember = false;
  bool isGuest = false;
  QList<qint64> workspaceIds;
  // Whether the server allows a personal chat; none when it did not say.
  std::optional<bool> canMessage;

  std::optional<qint64> serverId() const { return id > 0 ? std::optional<qint64>(id) : std::nullopt; }

  // The given name, else first, middle and last name trimmed and joined by one space, else the trimmed
  // phone, else "?".
  QString shownName() const;
  // The same without the middle name; what the initials are taken from.
  QString shortName() const;
  QString initials() const;
  // The avatar colour seed: |server id|, else |user id|, else a stable hash of the shown name.
  qint64 accent() const;
  QString heroTag() const;
  bool isChurchMember() const;
  // Only a contact with an account who accepts messages can be written to.
  bool canBeMessaged() const {
    return userId.has_value() && !notReachableByMessage && canMessage.value_or(true);
  }

  // This contact when it already has a user id, else a copy with `newUserId`.
  Contact withUserId(qint64 newUserId) const;
  // This contact when `flag` is none, else a copy with canMessage set.
  Contact withCanMessage(std::optional<bool> flag) const;

  bool operator==(const Contact&) const = default;
};

// "12,40,7" for {12, 40, 7}; the empty text for none.
QString encodeContactWorkspaceIds(const QList<qint64>& ids);
// The ids of such a text in order; pieces that are no decimal integer are skipped. None or "" give {}.
QList<qint64> decodeContactWorkspaceIds(const std::optional<QString>& text);

bool contactInScope(const Contact& contact, qint64 workspaceId);
// The contacts in scope of `workspaceId`, in order; the given list itself when no workspace is given.
QList<Contact> filterContactsByScope(const QList<Contact>& contacts, std::optional<qint64> workspaceId);
// The contacts whose name, title, phone and handle together hold every one of the query's first three
// folded words ("ё" as "е", any case, any order, inside words too); the given list itself for a blank query.
QList<Contact> filterContacts(const QList<Contact>& contacts, const QString& query);

// The folded text filterContacts searches in, one per contact: a list that keeps them can filter each
// keystroke without folding every contact again.
QStringList contactSearchTexts(const QList<Contact>& contacts);
// filterContacts with the texts of contactSearchTexts(contacts).
QList<Contact> filterContacts(const QList<Contact>& contacts, const QStringList& searchTexts,
                              const QString& query);

}  // namespace halvoren
