// Event: one published event as the member sees it, built from the server's EventResponse. The server's
// reminder, escalation, check-in and bookkeeping fields are not carried.
//
//   Event event = Event::fromResponse(reply);
//   if (event.isKeyEvent) …
//
// Instants stay as the reply gave them (UTC); screens convert to local time. Value equality over every
// field, a hash that agrees, and the text form "Event(id: 1, title: …, …)". Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventResponse;
}  // namespace api

struct Event {
  qint64 id = 0;
  QString title;
  QString slug;
  std::optional<QString> description;
  std::optional<QString> logoKey;
  std::optional<QString> bannerKey;
  foundation::DateTime startsAt;
  foundation::DateTime endsAt;
  foundation::DateTime startsOn;  // the first day
  foundation::DateTime endsOn;    // the last day
  QString timezone;
  std::optional<QString> venue;
  QString status;
  bool isKeyEvent = false;
  bool showInShowcase = false;

  static Event fromResponse(const api::EventResponse& response);
  QString toString() const;
  bool operator==(const Event&) const = default;
};

size_t qHash(const Event& value, size_t seed = 0);

}  // namespace halvoren
