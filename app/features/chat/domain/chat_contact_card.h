// ChatContactCard: what a chat needs of an address-book contact to share it as a contact card message (the
// account behind it and the names the card shows). The contacts screens hand one to sendSharedContact; a
// contact without an account (no user id) cannot be shared.
//
//   co_await controller->sendSharedContact(ChatContactCard{.userId = 42, .firstName = u"Ann"_s,
//                                                          .lastName = u"Brook"_s});
//   sharedContactOf(card);   // ContactSharedContent{42, "Ann", "B", …}
//
// A plain value; any thread.
#pragma once

#include "app/core/people/contact_shared_content.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ChatContactCard {
  std::optional<qint64> userId;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  bool operator==(const ChatContactCard&) const = default;
};

// The first character of the trimmed last name, upper-cased; none for an absent or blank last name.
std::optional<QString> lastNameInitialOf(const std::optional<QString>& lastName);
// The card's content as its bubble shows it before the server answers (user id 0 without an account).
ContactSharedContent sharedContactOf(const ChatContactCard& card);

}  // namespace halvoren
