// What the top of an open chat shows, as kinds the screen turns into words: the peer's presence, who is
// typing, and which pinned message the banner shows.
//
//   presenceLabel(lastSeen, clock.now(), online);        // {minutes, 5}: "last seen 5 minutes ago"
//   presenceLabelChangesAt(lastSeen, clock.now());       // lastSeen + 6 min: when it says 6 minutes
//   typingLabel(isGroup, {u"Ann"_s, u"Bob"_s});          // {two, {"Ann", "Bob"}, 0}
//   const auto ordered = pinsInChatOrder(pins);          // oldest message first
//   const auto shown = ordered[activePinIndex(ordered.size(), cursor)];   // cursor 0: the newest
//
// Pure functions; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <optional>

namespace halvoren {

enum class PresenceLabelKind { online, recently, minutes, hours, longAgo };

struct PresenceLabel {
  PresenceLabelKind kind = PresenceLabelKind::recently;
  qint64 count = 0;  // minutes or hours; 0 for the other kinds
  bool operator==(const PresenceLabel&) const = default;
};

// Online; else recently (never seen, seen in the future or under a minute ago); else whole minutes under an
// hour; else whole hours up to 23; else long ago.
PresenceLabel presenceLabel(const std::optional<foundation::DateTime>& lastSeen,
                            const foundation::DateTime& now, bool isOnline);

// The first instant after `now` at which the offline label of `lastSeen` reads differently: the next whole
// minute since then within the hour, the next whole hour within the day; none once it reads "long ago".
std::optional<foundation::DateTime> presenceLabelChangesAt(const foundation::DateTime& lastSeen,
                                                           const foundation::DateTime& now);

enum class TypingLabelKind { none, nameless, one, two, many };

struct TypingLabel {
  TypingLabelKind kind = TypingLabelKind::none;
  QStringList names;  // for one and two
  qint64 count = 0;   // for many
  bool operator==(const TypingLabel&) const = default;
};

// Names are shown only in group chats.
TypingLabel typingLabel(bool showNames, const QStringList& names);

// A copy of the pins sorted by message id, oldest first. `Pin` has a `messageId`.
template <typename Pin>
QList<Pin> pinsInChatOrder(QList<Pin> pins) {
  std::stable_sort(pins.begin(), pins.end(),
                   [](const Pin& a, const Pin& b) { return a.messageId < b.messageId; });
  return pins;
}

// The index into pinsInChatOrder that the banner shows for `cursor`: 0 shows the newest pin, each step the
// next older one, wrapping around; 0 when there are no pins.
qsizetype activePinIndex(qsizetype pinCount, qint64 cursor);

}  // namespace halvoren
