#include "app/features/events/domain/event_schedule.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/events_models.h"

#include <QtCore/QSet>

#include <tuple>

namespace halvoren {

namespace {

template <typename Out, typename In>
QList<Out> mapped(const QList<In>& items) {
  QList<Out> out;
  out.reserve(items.size());
  for (const In& item : items) out.append(Out::fromResponse(item));
  return out;
}

QList<EventSpeaker> speakersNamed(const QList<EventSpeaker>& speakers, const QList<qint64>& ids) {
  QList<EventSpeaker> out;
  for (qint64 id : ids) {
    for (const EventSpeaker& speaker : speakers)
      if (speaker.id == id) out.append(speaker);
  }
  return out;
}

template <typename T>
const T* byId(const QList<T>& items, std::optional<qint64> id) {
  if (!id) return nullptr;
  for (const T& item : items)
    if (item.id == *id) return &item;
  return nullptr;
}

}  // namespace

const EventSession* EventSchedule::sessionById(qint64 id) const {
  for (const EventSession& session : sessions) {
    if (session.id == id) return &session;
    for (const EventSession& part : session.parts)
      if (part.id == id) return &part;
  }
  return nullptr;
}

QList<EventSpeaker> EventSchedule::speakersOf(const EventSession& session) const {
  return speakersNamed(speakers, session.speakerIds);
}

QList<EventSpeaker> EventSchedule::hostsOf(const EventSession& session) const {
  return speakersNamed(speakers, session.hostSpeakerIds);
}

QList<EventSpeaker> EventSchedule::responsiblesOf(const EventSession& session) const {
  QList<EventSpeaker> out;
  QSet<qint64> seen;
  for (const QList<EventSpeaker>& group : {hostsOf(session), speakersOf(session)}) {
    for (const EventSpeaker& speaker : group) {
      if (seen.contains(speaker.id)) continue;
      seen.insert(speaker.id);
      out.append(speaker);
    }
  }
  return out;
}

const EventLocation* EventSchedule::locationById(std::optional<qint64> id) const {
  return byId(locations, id);
}

const EventTrack* EventSchedule::trackById(std::optional<qint64> id) const { return byId(tracks, id); }

EventSchedule EventSchedule::fromResponse(const api::EventScheduleResponse& response) {
  return {.event = Event::fromResponse(response.event),
          .tracks = mapped<EventTrack>(response.tracks),
          .locations = mapped<EventLocation>(response.locations),
          .speakers = mapped<EventSpeaker>(response.speakers),
          .sessions = mapped<EventSession>(response.sessions)};
}

QString EventSchedule::toString() const {
  return RecordTextForm(u"EventSchedule")
      .field(u"event", event)
      .field(u"tracks", tracks)
      .field(u"locations", locations)
      .field(u"speakers", speakers)
      .field(u"sessions", sessions)
      .text();
}

size_t qHash(const EventSchedule& value, size_t seed) {
  return foundation::hashValue(
      std::tie(value.event, value.tracks, value.locations, value.speakers, value.sessions), seed);
}

}  // namespace halvoren
