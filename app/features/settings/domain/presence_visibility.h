// PresenceVisibility: who sees when the user is online and when they were last active, with the wire text
// the privacy settings carry.
//
//   presenceVisibilityFromWire(privacy.presenceVisibility);    // "CONTACTS" → contacts; unknown → nobody
//   presenceVisibilityToWire(PresenceVisibility::all);          // "ALL"
//
// Values; any thread.
#pragma once

#include <QtCore/QString>

#include <array>

namespace halvoren {

enum class PresenceVisibility { all, contacts, nobody };

// In the order the privacy screen lists them.
inline constexpr std::array<PresenceVisibility, 3> kPresenceVisibilities = {
    PresenceVisibility::all, PresenceVisibility::contacts, PresenceVisibility::nobody};

QString presenceVisibilityToWire(PresenceVisibility visibility);
// A value this client does not know reads as the most private choice, so nothing is shown as more open
// than it may be.
PresenceVisibility presenceVisibilityFromWire(const QString& wire);

}  // namespace halvoren
