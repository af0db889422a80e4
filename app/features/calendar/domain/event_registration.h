// EventRegistration: the registration block of an event as the calendar's event page shows it: the
// registration forms attached to the event, how many people registered and the block's state ("OPEN",
// "FULL", "CLOSED"). Each EventRegistrationForm carries the member's own submission of it, when there is one.
//
//   EventRegistration reg = EventRegistration::fromResponse(reply.registration.value());
//   for (const EventRegistrationForm& form : reg.forms)
//     if (form.mySubmission) showRegisteredBadge(form.id);
//
// Values with equality by value (the submission too) and a text form "EventRegistration(forms: [...], ...)".
// Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct CalendarEventRegistration;
struct CalendarEventRegistrationForm;
struct MySubmissionBrief;
}  // namespace api

// The member's own submission of a registration form: when it was sent.
struct EventFormMySubmission {
  qint64 id = 0;
  foundation::DateTime submittedAt;

  static EventFormMySubmission fromResponse(const api::MySubmissionBrief& brief);
  QString toString() const;
  bool operator==(const EventFormMySubmission&) const = default;
};

struct EventRegistrationForm {
  qint64 id = 0;
  QString title;
  QString audience;
  QString status;
  std::optional<EventFormMySubmission> mySubmission;

  static EventRegistrationForm fromResponse(const api::CalendarEventRegistrationForm& form);
  QString toString() const;
  bool operator==(const EventRegistrationForm&) const = default;
};

struct EventRegistration {
  QList<EventRegistrationForm> forms;
  qint64 registeredCount = 0;
  QString state;

  static EventRegistration fromResponse(const api::CalendarEventRegistration& registration);
  QString toString() const;
  bool operator==(const EventRegistration&) const = default;
};

size_t qHash(const EventFormMySubmission& value, size_t seed = 0);
size_t qHash(const EventRegistrationForm& value, size_t seed = 0);
size_t qHash(const EventRegistration& value, size_t seed = 0);

}  // namespace halvoren
