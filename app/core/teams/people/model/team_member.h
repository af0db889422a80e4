// TeamMember: one person on a team's roster (leaders included), as the members screens of groups and
// ministries list them.
//
//   TeamMember m = TeamMember::fromResponse(reply);   // a group's or a ministry's member reply
//   for (const TeamMember& m : roster) addRow(m.displayName(), m.isLeader);
//
// An external guest is a member whose `origin` is exactly "EXTERNAL_GUEST". A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TeamMember {
  qint64 userId = 0;
  bool isLeader = false;
  bool isExternalGuest = false;
  std::optional<QString> membershipStatus;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  // From a member reply of the REST client: the groups' and the ministries' replies carry the same fields.
  template <typename Reply>
  static TeamMember fromResponse(const Reply& reply);

  // See teamPersonDisplayName.
  QString displayName() const;

  bool operator==(const TeamMember&) const = default;
};

template <typename Reply>
TeamMember TeamMember::fromResponse(const Reply& reply) {
  TeamMember member;
  member.userId = reply.userId;
  member.isLeader = reply.isLeader;
  member.isExternalGuest = reply.origin == QStringLiteral("EXTERNAL_GUEST");
  member.membershipStatus = reply.membershipStatus;
  member.firstName = reply.firstName;
  member.lastName = reply.lastName;
  member.username = reply.username;
  member.avatarUrl = reply.avatarUrl;
  return member;
}

}  // namespace halvoren
