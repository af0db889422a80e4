#include "app/features/calendar/domain/event_registration.h"

#include "app/core/utils/record_text_form.h"

#include "halvoren_api/model/calendars_models.h"
#include "halvoren_api/model/forms_models.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

using namespace Qt::StringLiterals;

EventFormMySubmission EventFormMySubmission::fromResponse(const api::MySubmissionBrief& brief) {
  return {.id = brief.id, .submittedAt = brief.submittedAt};
}

QString EventFormMySubmission::toString() const {
  return RecordTextForm(u"EventFormMySubmission").field(u"id", id).field(u"submittedAt", submittedAt).text();
}

EventRegistrationForm EventRegistrationForm::fromResponse(const api::CalendarEventRegistrationForm& form) {
  EventRegistrationForm out;
  out.id = form.id;
  out.title = form.title;
  out.audience = form.audience;
  out.status = form.status;
  if (form.mySubmission) out.mySubmission = EventFormMySubmission::fromResponse(*form.mySubmission);
  return out;
}

QString EventRegistrationForm::toString() const {
  return RecordTextForm(u"EventRegistrationForm")
      .field(u"id", id)
      .field(u"title", title)
      .field(u"audience", audience)
      .field(u"status", status)
      .field(u"mySubmission", mySubmission)
      .text();
}

EventRegistration EventRegistration::fromResponse(const api::CalendarEventRegistration& registration) {
  EventRegistration out;
  out.forms.reserve(registration.forms.size());
  for (const api::CalendarEventRegistrationForm& form : registration.forms)
    out.forms.append(EventRegistrationForm::fromResponse(form));
  out.registeredCount = registration.registeredCount;
  out.state = registration.state;
  return out;
}

QString EventRegistration::toString() const {
  return RecordTextForm(u"EventRegistration")
      .field(u"forms", forms)
      .field(u"registeredCount", registeredCount)
      .field(u"state", state)
      .text();
}

size_t qHash(const EventFormMySubmission& value, size_t seed) {
  return qHashMulti(seed, value.id, value.submittedAt);
}

size_t qHash(const EventRegistrationForm& value, size_t seed) {
  return qHashMulti(seed, value.id, value.title, value.audience, value.status,
                    value.mySubmission ? qHash(*value.mySubmission) : size_t(0));
}

size_t qHash(const EventRegistration& value, size_t seed) {
  size_t forms = 0;
  for (const EventRegistrationForm& form : value.forms) forms = qHashMulti(forms, qHash(form));
  return qHashMulti(seed, forms, value.registeredCount, value.state);
}

}  // namespace halvoren
