// ContactSharedContent: a contact card message's content, the person somebody shared in a chat, as the
// bubble and the "/contact-intro" screen show it. Its own header, beside the contact, so that the contacts'
// screen that shows a shared contact depends neither on the chat nor on every kind of message content.
//
//   ContactSharedContent card{.userId = 42, .firstName = u"Ann"_s, .lastNameInitial = u"B"_s};
//   card.displayName();   // "Ann B."
//
// A plain value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ContactSharedContent {
  qint64 userId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastNameInitial;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  // "Ann B." from " Ann " and "B"; the first name alone without an initial; "" without a first name.
  QString displayName() const;
  bool operator==(const ContactSharedContent&) const = default;
};

}  // namespace halvoren
