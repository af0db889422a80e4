// SessionBody: the content of a session's screen for a found session: the kind and time line, the title,
// the description, the sign-up block (for a session that takes sign-ups), then the sections "Parts",
// "Hosts", "Speakers" and "Hall" when they have content, and the materials last.
//
//   column->addWidget(new SessionBody(container, {.eventId = 6, .schedule = s, .session = *found,
//                                                 .registration = mine}, column));
//
// Keys: "session-type-icon", "session-title", "session-description", "session-parts", "session-hosts",
// "session-speakers", "session-location-<id>". A part row opens that part's own screen. UI thread only.
#pragma once

#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct SessionBodyArgs {
  qint64 eventId = 0;
  EventSchedule schedule;
  EventSession session;
  std::optional<EventSessionRegistration> registration;
  std::function<void(qint64 sessionId)> onOpenPart;
};

class SessionBody : public QWidget {
  Q_OBJECT

 public:
  SessionBody(foundation::ProviderContainer& container, SessionBodyArgs args, QWidget* parent = nullptr);
};

}  // namespace halvoren
