// The member's side of forms outside one fill view: MySubmission (the member's own submission of a form,
// shown as a badge), AvailableForm (a form open to the member, a row of the hub) and MyFormSubmission (one
// entry of the member's submission history).
//
//   std::optional<MySubmission> mine = MySubmission::fromResponse(card.mySubmission);
//   if (mine) showSubmittedBadge(mine->submittedAt);
//
// Values; any thread.
#pragma once

#include "app/features/forms/domain/form_answers.h"

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct AvailableFormResponse;
struct FormFillViewResponseMySubmission;
struct MyFormSubmissionResponse;
struct MySubmissionBrief;
}  // namespace api

struct MySubmission {
  foundation::DateTime submittedAt;

  static std::optional<MySubmission> fromResponse(const std::optional<api::MySubmissionBrief>& brief);
  static std::optional<MySubmission> fromResponse(
      const std::optional<api::FormFillViewResponseMySubmission>& brief);
  bool operator==(const MySubmission&) const = default;
};

struct AvailableForm {
  qint64 id = 0;
  QString title;
  std::optional<QString> kind;
  std::optional<QString> description;
  std::optional<MySubmission> mySubmission;

  static AvailableForm fromResponse(const api::AvailableFormResponse& response);
  bool operator==(const AvailableForm&) const = default;
};

struct MyFormSubmission {
  qint64 id = 0;
  QString formTitle;
  // "NEW", "IN_PROGRESS", "DONE" or any other text the server sent.
  QString status;
  FormAnswers answers;
  foundation::DateTime createdAt;

  static MyFormSubmission fromResponse(const api::MyFormSubmissionResponse& response);
  bool operator==(const MyFormSubmission&) const = default;
};

// A form of this kind registers the member: its texts say "registered" rather than "submitted".
bool isIntakeFormKind(const std::optional<QString>& kind);

}  // namespace halvoren
