// PublicUserProfile: the public face of a user behind a profile link or a scanned card — handle, first
// name, the initial of the last name and the avatar — and the name every view of it shows.
//
//   publicUserDisplayName({.username = u"anna"_s, .firstName = u"Anna"_s, .lastNameInitial = u"K"_s});  // "Anna K."
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct PublicUserProfile {
  QString username;
  QString firstName;
  std::optional<QString> lastNameInitial;
  std::optional<QString> avatarUrl;
  bool operator==(const PublicUserProfile&) const = default;
};

// The first name, then a blank, the trimmed initial and a full stop when the initial is not blank.
QString publicUserDisplayName(const PublicUserProfile& user);

}  // namespace halvoren
