// The check-in rules that need no screen: whether a scanned text is a badge of this event, the sessions
// nearest in time first, the one nearest session, and the JSON of the volunteer's stored choice of posts.
//
//   looksLikeEventBadge(u" evt:12:abc "_s, 12);                 // true; of event 1 or 123: false
//   checkInSessionsNearestFirst(context.sessions, now);         // running, upcoming, then finished
//   checkInTargetsToCacheJson(targets);                         // {"version":2,"targets":[...]}
//   manualCheckInPost(targets, context.sessions, now);          // the running session's post, or none
//
// A badge code is "evt:" + the event id + ":" + a token of 1 to 64 characters (the prefix compared
// exactly). Running sessions (start and end included) come first by start, then upcoming ones by start, then
// finished ones by the latest end; ties by session id. Pure; any thread.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_context.h"
#include "app/features/events/domain/checkin/event_check_in_target.h"

#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr int kCheckInCacheVersion = 2;
inline constexpr int kBadgeTokenMaxLength = 64;

bool looksLikeEventBadge(const std::optional<QString>& text, qint64 eventId);

QList<EventCheckInSessionInfo> checkInSessionsNearestFirst(QList<EventCheckInSessionInfo> sessions,
                                                           const foundation::DateTime& now);
// The smallest distance to now wins (zero while running); on a tie the earlier one in the list. None for an
// empty list.
std::optional<EventCheckInSessionInfo> nearestCheckInSession(const QList<EventCheckInSessionInfo>& sessions,
                                                             const foundation::DateTime& now);

// The post a check-in by name goes to: the only post in force; of several, the session post whose session
// runs now (the earliest start when several run); else none, and the volunteer is asked. A post whose session
// the context no longer lists never counts as running.
std::optional<EventCheckInTarget> manualCheckInPost(const QList<EventCheckInTarget>& posts,
                                                    const QList<EventCheckInSessionInfo>& sessions,
                                                    const foundation::DateTime& now);

foundation::Json checkInTargetsToCacheJson(const QList<EventCheckInTarget>& targets);
// None for another version, a missing or empty list, or any element that is no valid post (no partial list).
std::optional<QList<EventCheckInTarget>> checkInTargetsFromCacheJson(const foundation::Json& json);

}  // namespace halvoren
