// GroupRole: a participant's role in a group chat or channel, in rank order (rosters sort by it), with the
// capabilities each role has whatever the server lists for the participant.
//
//   GroupRole r = groupRoleFromWire(u"ADMIN"_s).value_or(GroupRole::member);
//   bool canPin = serverCaps.contains(ChatCapability::pinMessage) || baselineCapabilities(r).contains(…);
//
// An owner has all seven capabilities, an admin MANAGE_PARTICIPANTS, PIN_MESSAGE and MANAGE_INFO, members and
// external guests none. Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class GroupRole { owner, admin, member, externalGuest };

// "OWNER", "ADMIN", "MEMBER", "EXTERNAL_GUEST".
QString toWire(GroupRole role);
std::optional<GroupRole> groupRoleFromWire(const QString& text);
// "GroupRole.<name>".
QString toString(GroupRole role);

// In the order of ChatCapability::all.
QList<QString> baselineCapabilities(GroupRole role);
// The participant has `capability` when the server lists it or the role grants it.
bool roleHasCapability(GroupRole role, const QList<QString>& serverCapabilities, const QString& capability);

}  // namespace halvoren
