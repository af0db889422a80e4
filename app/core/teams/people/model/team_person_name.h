// The name shown for a person around a team (a member, a responsible): the non-blank first and last names
// joined by one blank, else "@" and the username, else the empty text.
//
//   label->setText(teamPersonDisplayName(m.firstName, m.lastName, m.username));
//
// The name parts are kept as they are (a blank part is only left out). Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString teamPersonDisplayName(const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                              const std::optional<QString>& username);

}  // namespace halvoren
