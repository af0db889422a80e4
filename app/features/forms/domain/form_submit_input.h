// What a submission carries besides the plain answers: one entry per named attendee (a family submission
// sends the answers once per attendee instead of at the top level) and the parental consent a parent gave.
//
//   QList<FormSubmitAttendee> attendees{{answers, 12}, {answers, 13}};
//   co_await repository->submit(formId, answers, attendees, FormParentalConsent{hash, version});
//
// Values; any thread.
#pragma once

#include "app/features/forms/domain/form_answers.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct FormSubmitAttendee {
  FormAnswers answers;
  std::optional<qint64> personId;
  bool operator==(const FormSubmitAttendee&) const = default;
};

struct FormParentalConsent {
  QString hash;
  QString version;
  bool operator==(const FormParentalConsent&) const = default;
};

}  // namespace halvoren
