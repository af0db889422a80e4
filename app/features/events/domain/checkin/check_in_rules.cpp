#include "app/features/events/domain/checkin/check_in_rules.h"

#include <algorithm>

namespace halvoren {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

// 0 running (bounds included), 1 upcoming, 2 finished.
int checkInProximityBucket(const EventCheckInSessionInfo& session, const foundation::DateTime& now) {
  if (session.startsAt.isAfter(now)) return 1;
  if (now.isAfter(session.endsAt)) return 2;
  return 0;
}

qint64 checkInDistanceMicros(const EventCheckInSessionInfo& session, const foundation::DateTime& now) {
  if (now.isBefore(session.startsAt)) return (session.startsAt - now).count();
  if (session.endsAt.isBefore(now)) return (now - session.endsAt).count();
  return 0;
}

}  // namespace

bool looksLikeEventBadge(const std::optional<QString>& text, qint64 eventId) {
  if (!text) return false;
  const QString trimmed = text->trimmed();
  const QString prefix = u"evt:"_s + QString::number(eventId) + u':';
  if (!trimmed.startsWith(prefix)) return false;
  const qsizetype tokenLength = trimmed.size() - prefix.size();
  return tokenLength >= 1 && tokenLength <= kBadgeTokenMaxLength;
}

QList<EventCheckInSessionInfo> checkInSessionsNearestFirst(QList<EventCheckInSessionInfo> sessions,
                                                           const foundation::DateTime& now) {
  std::sort(sessions.begin(), sessions.end(),
            [&now](const EventCheckInSessionInfo& a, const EventCheckInSessionInfo& b) {
              const int ba = checkInProximityBucket(a, now), bb = checkInProximityBucket(b, now);
              if (ba != bb) return ba < bb;
              if (ba == 2) {
                if (!(a.endsAt == b.endsAt)) return b.endsAt.isBefore(a.endsAt);
              } else if (!(a.startsAt == b.startsAt)) {
                return a.startsAt.isBefore(b.startsAt);
              }
              return a.sessionId < b.sessionId;
            });
  return sessions;
}

std::optional<EventCheckInSessionInfo> nearestCheckInSession(const QList<EventCheckInSessionInfo>& sessions,
                                                             const foundation::DateTime& now) {
  std::optional<EventCheckInSessionInfo> best;
  qint64 bestDistance = 0;
  for (const EventCheckInSessionInfo& session : sessions) {
    const qint64 distance = checkInDistanceMicros(session, now);
    if (!best || distance < bestDistance) {
      best = session;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<EventCheckInTarget> manualCheckInPost(const QList<EventCheckInTarget>& posts,
                                                    const QList<EventCheckInSessionInfo>& sessions,
                                                    const foundation::DateTime& now) {
  if (posts.size() == 1) return posts.first();
  for (const EventCheckInSessionInfo& session : checkInSessionsNearestFirst(sessions, now)) {
    if (checkInProximityBucket(session, now) != 0) break;
    for (const EventCheckInTarget& post : posts) {
      if (!post.isDesk() && post.sessionId == session.sessionId) return post;
    }
  }
  return std::nullopt;
}

Json checkInTargetsToCacheJson(const QList<EventCheckInTarget>& targets) {
  Json list = Json::array();
  for (const EventCheckInTarget& target : targets) list.push_back(target.toCacheJson());
  Json out = Json::object();
  out["version"] = kCheckInCacheVersion;
  out["targets"] = std::move(list);
  return out;
}

std::optional<QList<EventCheckInTarget>> checkInTargetsFromCacheJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto version = json.find("version");
  if (version == json.end() || !version->is_number() || version->get<double>() != kCheckInCacheVersion)
    return std::nullopt;
  const auto list = json.find("targets");
  if (list == json.end() || !list->is_array() || list->empty()) return std::nullopt;
  QList<EventCheckInTarget> targets;
  for (const Json& element : *list) {
    std::optional<EventCheckInTarget> target = EventCheckInTarget::fromCacheJson(element);
    if (!target) return std::nullopt;
    targets.append(std::move(*target));
  }
  return targets;
}

}  // namespace halvoren
