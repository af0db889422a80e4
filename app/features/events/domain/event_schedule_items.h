// The named things a schedule's sessions point at by id: tracks that group sessions, the halls (locations)
// they take place in, and the speakers and hosts. Each is built from its server model by fromResponse.
//
//   EventLocation hall = EventLocation::fromResponse(reply);
//   if (std::optional<QString> address = hall.offsiteAddress()) showOffsitePill(*address);
//
// Values with equality over every field (lists element by element), a hash that agrees, and the text form
// "EventTrack(id: 1, title: …, sortOrder: 0, color: null)". Any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventTrackResponse;
struct EventLocationResponse;
struct EventSpeakerResponse;
}  // namespace api

struct EventTrack {
  qint64 id = 0;
  QString title;
  qint64 sortOrder = 0;
  std::optional<QString> color;

  static EventTrack fromResponse(const api::EventTrackResponse& response);
  QString toString() const;
  bool operator==(const EventTrack&) const = default;
};

struct EventLocation {
  qint64 id = 0;
  QString name;
  std::optional<QString> directions;
  std::optional<QString> address;
  QList<QString> mediaKeys;
  std::optional<qint64> capacity;

  // The address trimmed; none when absent or blank: a hall with an address of its own is off the venue.
  std::optional<QString> offsiteAddress() const;

  static EventLocation fromResponse(const api::EventLocationResponse& response);
  QString toString() const;
  bool operator==(const EventLocation&) const = default;
};

struct EventSpeaker {
  qint64 id = 0;
  QString name;
  std::optional<QString> photoKey;
  std::optional<QString> bio;
  std::optional<qint64> personId;  // the member behind the speaker
  std::optional<QString> personDisplayName;

  static EventSpeaker fromResponse(const api::EventSpeakerResponse& response);
  QString toString() const;
  bool operator==(const EventSpeaker&) const = default;
};

size_t qHash(const EventTrack& value, size_t seed = 0);
size_t qHash(const EventLocation& value, size_t seed = 0);
size_t qHash(const EventSpeaker& value, size_t seed = 0);

}  // namespace halvoren
