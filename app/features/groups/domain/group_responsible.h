// GroupResponsible: one person responsible for a group (the group page's people section).
//
//   label->setText(responsible.displayName());
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct GroupResponsibleProfileResponse;
}  // namespace api

struct GroupResponsible {
  qint64 userId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static GroupResponsible fromResponse(const api::GroupResponsibleProfileResponse& reply);

  // See groupPersonDisplayName.
  QString displayName() const;

  bool operator==(const GroupResponsible&) const = default;
};

}  // namespace halvoren
