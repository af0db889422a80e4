// GroupLeaderProfile: one leader as a group shows them (the group reply's `leaders` entries).
//
//   for (const GroupLeaderProfile& l : group.leaders) names << l.firstName.value_or(QString());
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct GroupPersonSummary;
}  // namespace api

struct GroupLeaderProfile {
  qint64 userId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static GroupLeaderProfile fromSummary(const api::GroupPersonSummary& summary);

  bool operator==(const GroupLeaderProfile&) const = default;
};

}  // namespace halvoren
