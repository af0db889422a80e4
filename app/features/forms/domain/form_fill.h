// FormFill: the fill view of one form as the fill screens use it — its fields (FormFillField) in server
// order, the rich options of its choice fields, who may be named as attendees, the answers the server
// filled in and the member's own earlier submission. The form id travels beside it (the providers' key).
//
//   FormFill fill = FormFill::fromResponse(reply.data);
//   if (fill.mySubmission) showAlreadySubmitted(*fill.mySubmission);
//   FormAnswers initial = fill.prefillAnswers();
//   bool blocked = fill.hasBlockedRequiredField();   // keeps the submit button off
//
// Values; any thread.
#pragma once

#include "app/features/forms/domain/form_answers.h"
#include "app/features/forms/domain/form_field_option_view.h"
#include "app/features/forms/domain/form_submissions.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

namespace api {
struct FormFieldSchema;
struct FormFillViewResponse;
}  // namespace api

struct FormFillField {
  QString key;
  // "text", "textarea", "number", "date", "choice_single", "choice_multi", "checkbox", "phone", "email",
  // "file", "city", "context_choice", or any other text the server sent.
  QString type;
  QString label;
  std::optional<QString> help;
  bool required = false;
  QStringList options;

  static FormFillField fromResponse(const api::FormFieldSchema& schema);
  // The type is one this client can fill.
  bool isFillable() const;
  bool operator==(const FormFillField&) const = default;
};

// The field types this client can fill.
bool isFillableFormFieldType(const QString& type);

struct FormFill {
  QString title;
  QList<FormFillField> fields;
  std::optional<QString> kind;
  std::optional<QString> description;
  FormFieldOptionsByKey fieldOptions;
  // "SELF", "FAMILY" or "ANYONE"; "SELF" when the server sent none.
  QString attendeeScope = QStringLiteral("SELF");
  api::StringMap<QString> prefill;
  std::optional<MySubmission> mySubmission;
  // As sent: resolve with formBannerUrl before loading.
  std::optional<QString> bannerUrl;

  static FormFill fromResponse(const api::FormFillViewResponse& response);

  // "FAMILY" or "ANYONE": the attendees section is shown.
  bool allowsFamilyAttendees() const;
  // For each fillable field in order whose prefill text is not blank: that text as sent.
  FormAnswers prefillAnswers() const;
  // A required field the client cannot fill, or a required context choice without any option.
  bool hasBlockedRequiredField() const;
  // The options of a field's key; empty when it has none.
  QList<FormFieldOptionView> optionsFor(const QString& fieldKey) const;

  bool operator==(const FormFill&) const = default;
};

}  // namespace halvoren
