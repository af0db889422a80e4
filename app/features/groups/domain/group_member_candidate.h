// GroupMemberCandidate: a workspace member who may be added to a group (the add-members picker).
//
//   row->setText(c.displayName().isEmpty() ? fallback : c.displayName());
//
// The display name may be empty; the picker supplies its own fallback. A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct GroupMemberCandidateResponse;
}  // namespace api

struct GroupMemberCandidate {
  qint64 userId = 0;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> avatarUrl;
  std::optional<QString> displayTitle;
  QString membershipStatus;

  static GroupMemberCandidate fromResponse(const api::GroupMemberCandidateResponse& reply);

  // The non-blank first and last names joined by one blank.
  QString displayName() const;

  bool operator==(const GroupMemberCandidate&) const = default;
};

}  // namespace halvoren
