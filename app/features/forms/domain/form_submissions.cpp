#include "app/features/forms/domain/form_submissions.h"

#include "halvoren_api/model/forms_models.h"

namespace halvoren {

std::optional<MySubmission> MySubmission::fromResponse(const std::optional<api::MySubmissionBrief>& brief) {
  if (!brief) return std::nullopt;
  return MySubmission{brief->submittedAt};
}

std::optional<MySubmission> MySubmission::fromResponse(
    const std::optional<api::FormFillViewResponseMySubmission>& brief) {
  if (!brief) return std::nullopt;
  return MySubmission{brief->submittedAt};
}

AvailableForm AvailableForm::fromResponse(const api::AvailableFormResponse& response) {
  return AvailableForm{response.id, response.title, response.kind, response.description,
                       MySubmission::fromResponse(response.mySubmission)};
}

MyFormSubmission MyFormSubmission::fromResponse(const api::MyFormSubmissionResponse& response) {
  return MyFormSubmission{response.id, response.formTitle, response.status, response.answers,
                          response.createdAt};
}

bool isIntakeFormKind(const std::optional<QString>& kind) { return kind == QStringLiteral("INTAKE"); }

}  // namespace halvoren
