#include "app/features/events/domain/schedule/schedule_entries.h"

#include "app/features/events/domain/schedule/event_schedule_days.h"

#include <QtCore/QHashFunctions>

#include <algorithm>

namespace halvoren {

namespace {

using foundation::DateTime;

bool overlaps(const EventSession& a, const EventSession& b) {
  return a.startsAt.isBefore(b.endsAt) && b.startsAt.isBefore(a.endsAt);
}

}  // namespace

QString toString(ScheduleTimeState state) {
  switch (state) {
    case ScheduleTimeState::upcoming:
      return QStringLiteral("ScheduleTimeState.upcoming");
    case ScheduleTimeState::current:
      return QStringLiteral("ScheduleTimeState.current");
    case ScheduleTimeState::past:
      return QStringLiteral("ScheduleTimeState.past");
  }
  return {};
}

ScheduleTimeState timeState(const DateTime& start, const DateTime& end, const DateTime& now) {
  if (!end.isAfter(now)) return ScheduleTimeState::past;
  if (now.isBefore(start)) return ScheduleTimeState::upcoming;
  return ScheduleTimeState::current;
}

qint64 ScheduleEntry::id() const { return sessions.isEmpty() ? 0 : sessions.first().id; }

DateTime ScheduleEntry::start() const {
  if (sessions.isEmpty()) return {};
  DateTime earliest = sessions.first().startsAt;
  for (const EventSession& s : sessions) {
    if (s.startsAt.isBefore(earliest)) earliest = s.startsAt;
  }
  return earliest;
}

DateTime ScheduleEntry::end() const {
  if (sessions.isEmpty()) return {};
  DateTime latest = sessions.first().endsAt;
  for (const EventSession& s : sessions) {
    if (s.endsAt.isAfter(latest)) latest = s.endsAt;
  }
  return latest;
}

QString toString(const ChoiceStatus& status) {
  if (const auto* chosen = std::get_if<ChoiceChosen>(&status)) {
    QStringList ids;
    for (qint64 id : chosen->sessionIds) ids.append(QString::number(id));
    return QStringLiteral("ChoiceChosen(sessionIds: [%1])").arg(ids.join(QStringLiteral(", ")));
  }
  if (std::holds_alternative<ChoiceNeedsChoice>(status)) return QStringLiteral("ChoiceNeedsChoice()");
  if (std::holds_alternative<ChoiceOptional>(status)) return QStringLiteral("ChoiceOptional()");
  const auto& unavailable = std::get<ChoiceUnavailable>(status);
  return QStringLiteral("ChoiceUnavailable(reason: %1, opensAt: %2)")
      .arg(toString(unavailable.reason),
           unavailable.opensAt ? unavailable.opensAt->toIso8601String() : QStringLiteral("null"));
}

size_t qHash(const ChoiceStatus& status, size_t seed) {
  if (const auto* chosen = std::get_if<ChoiceChosen>(&status)) {
    return qHashMulti(seed, status.index(), qHashRange(chosen->sessionIds.begin(), chosen->sessionIds.end()));
  }
  if (const auto* unavailable = std::get_if<ChoiceUnavailable>(&status)) {
    return qHashMulti(seed, status.index(), static_cast<int>(unavailable->reason),
                      unavailable->opensAt ? unavailable->opensAt->microsecondsSinceEpoch() : qint64(-1));
  }
  return qHashMulti(seed, status.index());
}

bool isSignedUp(const EventMySchedule* mySchedule, qint64 sessionId) {
  if (!mySchedule) return false;
  const EventSessionRegistration* registration = mySchedule->registrationForSession(sessionId);
  return registration && registration->isActive();
}

ChoiceStatus choiceStatus(const ScheduleEntry& entry, const EventMySchedule* mySchedule,
                          const DateTime& now) {
  ChoiceChosen chosen;
  for (const EventSession& session : entry.sessions) {
    if (isSignedUp(mySchedule, session.id)) chosen.sessionIds.append(session.id);
  }
  if (!chosen.sessionIds.isEmpty()) return chosen;

  bool anyOpen = false;
  bool allRegisterable = true;
  std::optional<DateTime> earliestOpening;
  bool anyNotYetOpen = false;
  bool anySoldOut = false;
  for (const EventSession& session : entry.sessions) {
    if (!session.isRegisterable()) {
      allRegisterable = false;
      continue;
    }
    switch (sessionRegistrationAvailability(session, now)) {
      case SessionRegistrationAvailability::open:
        anyOpen = true;
        break;
      case SessionRegistrationAvailability::notYetOpen:
        anyNotYetOpen = true;
        if (session.registrationOpensAt &&
            (!earliestOpening || session.registrationOpensAt->isBefore(*earliestOpening))) {
          earliestOpening = session.registrationOpensAt;
        }
        break;
      case SessionRegistrationAvailability::soldOut:
        anySoldOut = true;
        break;
      case SessionRegistrationAvailability::closed:
        break;
    }
  }
  if (anyOpen) {
    if (allRegisterable) return ChoiceNeedsChoice{};
    return ChoiceOptional{};
  }
  if (anyNotYetOpen) return ChoiceUnavailable{SessionRegistrationAvailability::notYetOpen, earliestOpening};
  if (anySoldOut) return ChoiceUnavailable{SessionRegistrationAvailability::soldOut, std::nullopt};
  return ChoiceUnavailable{SessionRegistrationAvailability::closed, std::nullopt};
}

QList<ScheduleEntry> scheduleEntries(const QList<EventSession>& sessionsOfDay) {
  QList<EventSession> sorted;
  for (const EventSession& session : sessionsOfDay) {
    if (!session.parentSessionId) sorted.append(session);
  }
  std::stable_sort(sorted.begin(), sorted.end(), byStartThenId);

  QList<ScheduleEntry> entries;
  QList<EventSession> cluster;
  DateTime clusterEnd;
  auto flush = [&] {
    if (cluster.isEmpty()) return;
    const auto registrable = std::count_if(cluster.begin(), cluster.end(),
                                           [](const EventSession& s) { return s.isRegisterable(); });
    if (registrable < 2) {
      for (const EventSession& session : cluster) entries.append({ScheduleEntry::Kind::single, {session}});
    } else {
      entries.append({ScheduleEntry::Kind::choice, cluster});
    }
    cluster.clear();
  };
  for (const EventSession& session : sorted) {
    if (cluster.isEmpty() || !session.startsAt.isBefore(clusterEnd)) {
      flush();
      cluster.append(session);
      clusterEnd = session.endsAt;
    } else {
      cluster.append(session);
      if (session.endsAt.isAfter(clusterEnd)) clusterEnd = session.endsAt;
    }
  }
  flush();
  return entries;
}

QList<ScheduleEntry> scheduleDayEntries(const EventSchedule& schedule, const DateTime& date) {
  return scheduleEntries(sessionsOnDate(schedule.sessions, date));
}

QSet<qint64> conflictingRegistrationIds(const EventMySchedule* mySchedule) {
  QSet<qint64> result;
  if (!mySchedule) return result;
  QList<const EventSession*> signedUp;
  for (const EventSession& session : mySchedule->sessions) {
    if (isSignedUp(mySchedule, session.id)) signedUp.append(&session);
  }
  for (qsizetype i = 0; i < signedUp.size(); ++i) {
    for (qsizetype j = i + 1; j < signedUp.size(); ++j) {
      if (overlaps(*signedUp[i], *signedUp[j])) {
        result.insert(signedUp[i]->id);
        result.insert(signedUp[j]->id);
      }
    }
  }
  return result;
}

QString toString(const DaySummary& summary) {
  return QStringLiteral(
             "DaySummary(itemCount: %1, choiceCount: %2, needsChoiceCount: %3, "
             "firstNeedsChoiceIndex: %4)")
      .arg(summary.itemCount)
      .arg(summary.choiceCount)
      .arg(summary.needsChoiceCount)
      .arg(summary.firstNeedsChoiceIndex ? QString::number(*summary.firstNeedsChoiceIndex)
                                         : QStringLiteral("null"));
}

size_t qHash(const DaySummary& summary, size_t seed) {
  return qHashMulti(seed, summary.itemCount, summary.choiceCount, summary.needsChoiceCount,
                    summary.firstNeedsChoiceIndex.value_or(-1), summary.firstNeedsChoiceIndex.has_value());
}

DaySummary daySummary(const QList<ScheduleEntry>& entries, const EventMySchedule* mySchedule,
                      const DateTime& now) {
  DaySummary summary;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const ScheduleEntry& entry = entries[i];
    if (!entry.isChoice()) {
      ++summary.itemCount;
      continue;
    }
    ++summary.choiceCount;
    const ChoiceStatus status = choiceStatus(entry, mySchedule, now);
    if (const auto* chosen = std::get_if<ChoiceChosen>(&status)) {
      summary.itemCount += static_cast<int>(chosen->sessionIds.size());
    } else if (std::holds_alternative<ChoiceNeedsChoice>(status)) {
      ++summary.needsChoiceCount;
      if (!summary.firstNeedsChoiceIndex) summary.firstNeedsChoiceIndex = static_cast<int>(i);
    }
  }
  return summary;
}

QString toString(const NowLinePosition& position) {
  if (const auto* between = std::get_if<NowLineBetween>(&position)) {
    return QStringLiteral("NowLineBetween(index: %1)").arg(between->index);
  }
  const auto& over = std::get<NowLineOver>(position);
  return QStringLiteral("NowLineOver(index: %1, fraction: %2)").arg(over.index).arg(over.fraction);
}

size_t qHash(const NowLinePosition& position, size_t seed) {
  if (const auto* between = std::get_if<NowLineBetween>(&position))
    return qHashMulti(seed, 0, between->index);
  const auto& over = std::get<NowLineOver>(position);
  return qHashMulti(seed, 1, over.index, over.fraction);
}

NowLinePosition nowLinePosition(const QList<ScheduleEntry>& entries, const DateTime& now) {
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const DateTime start = entries[i].start();
    const DateTime end = entries[i].end();
    if (!start.isAfter(now) && now.isBefore(end)) {
      const double span = static_cast<double>((end - start).count());
      double fraction = 0;
      if (span > 0) fraction = std::clamp(static_cast<double>((now - start).count()) / span, 0.0, 1.0);
      return NowLineOver{static_cast<int>(i), fraction};
    }
  }
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (entries[i].start().isAfter(now)) return NowLineBetween{static_cast<int>(i)};
  }
  return NowLineBetween{static_cast<int>(entries.size())};
}

}  // namespace halvoren
