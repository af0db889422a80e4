// TeamLeaderProfile: one leader as a group or a ministry shows them (the reply's `leaders` entries); the
// features name it GroupLeaderProfile and MinistryLeaderProfile.
//
//   for (const TeamLeaderProfile& l : team.leaders) names << l.displayName();
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct GroupPersonSummary;
}  // namespace api

struct TeamLeaderProfile {
  qint64 userId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static TeamLeaderProfile fromSummary(const api::GroupPersonSummary& summary);

  // First name, a blank and last name, the whole trimmed; else the bare username (no "@"); else empty.
  QString displayName() const;

  bool operator==(const TeamLeaderProfile&) const = default;
};

}  // namespace halvoren
