// GroupMember: one person on a group's roster (leaders included), as the members screens list them.
//
//   for (const GroupMember& m : roster) addRow(m.displayName(), m.isLeader);
//
// An external guest is a member whose `origin` is exactly "EXTERNAL_GUEST". A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct GroupMemberResponse;
}  // namespace api

struct GroupMember {
  qint64 userId = 0;
  bool isLeader = false;
  bool isExternalGuest = false;
  std::optional<QString> membershipStatus;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static GroupMember fromResponse(const api::GroupMemberResponse& reply);

  // See groupPersonDisplayName.
  QString displayName() const;

  bool operator==(const GroupMember&) const = default;
};

}  // namespace halvoren
