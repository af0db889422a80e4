// TeamMemberCandidate: a workspace member who may be added to a team (the add-members picker).
//
//   TeamMemberCandidate c = TeamMemberCandidate::fromResponse(reply);
//   row->setText(c.displayName().isEmpty() ? fallback : c.displayName());
//
// The display name may be empty; the picker supplies its own fallback. A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TeamMemberCandidate {
  qint64 userId = 0;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> avatarUrl;
  std::optional<QString> displayTitle;
  QString membershipStatus;

  // From a candidate reply of the REST client (the groups' and the ministries' have the same fields).
  template <typename Reply>
  static TeamMemberCandidate fromResponse(const Reply& reply);

  // The non-blank first and last names joined by one blank.
  QString displayName() const;

  bool operator==(const TeamMemberCandidate&) const = default;
};

template <typename Reply>
TeamMemberCandidate TeamMemberCandidate::fromResponse(const Reply& reply) {
  TeamMemberCandidate candidate;
  candidate.userId = reply.userId;
  candidate.firstName = reply.firstName;
  candidate.lastName = reply.lastName;
  candidate.avatarUrl = reply.avatarUrl;
  candidate.displayTitle = reply.displayTitle;
  candidate.membershipStatus = reply.membershipStatus;
  return candidate;
}

}  // namespace halvoren
