// TeamResponsible: one person responsible for a team (the people section of a group's or a ministry's page).
//
//   TeamResponsible r = TeamResponsible::fromResponse(reply);   // a responsible profile reply
//   label->setText(r.displayName());
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TeamResponsible {
  qint64 userId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  // From a responsible profile reply of the REST client (the groups' and the ministries' have the same fields).
  template <typename Reply>
  static TeamResponsible fromResponse(const Reply& reply);

  // See teamPersonDisplayName.
  QString displayName() const;

  bool operator==(const TeamResponsible&) const = default;
};

template <typename Reply>
TeamResponsible TeamResponsible::fromResponse(const Reply& reply) {
  TeamResponsible responsible;
  responsible.userId = reply.userId;
  responsible.firstName = reply.firstName;
  responsible.lastName = reply.lastName;
  responsible.username = reply.username;
  responsible.avatarUrl = reply.avatarUrl;
  return responsible;
}

}  // namespace halvoren
