#include "app/features/forms/domain/form_fill.h"

#include "halvoren_api/model/forms_models.h"

#include <array>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<const char16_t*, 12> kFormFillFillableTypes = {
    u"text",     u"textarea", u"number", u"date", u"choice_single", u"choice_multi",
    u"checkbox", u"phone",    u"email",  u"file", u"city",          u"context_choice",
};

}  // namespace

bool isFillableFormFieldType(const QString& type) {
  for (const char16_t* known : kFormFillFillableTypes)
    if (type == QStringView(known)) return true;
  return false;
}

FormFillField FormFillField::fromResponse(const api::FormFieldSchema& schema) {
  FormFillField field;
  field.key = schema.key;
  field.type = schema.type;
  field.label = schema.label;
  field.help = schema.help;
  field.required = schema.required_.value_or(false);
  if (schema.options) field.options = *schema.options;
  return field;
}

bool FormFillField::isFillable() const { return isFillableFormFieldType(type); }

FormFill FormFill::fromResponse(const api::FormFillViewResponse& response) {
  FormFill fill;
  fill.title = response.title;
  fill.fields.reserve(response.fields.size());
  for (const api::FormFieldSchema& schema : response.fields)
    fill.fields.append(FormFillField::fromResponse(schema));
  fill.kind = response.kind;
  fill.description = response.description;
  fill.fieldOptions = FormFieldOptionView::mapFromWire(response.fieldOptions);
  fill.attendeeScope = response.attendeeScope.value_or(u"SELF"_s);
  if (response.prefill) fill.prefill = *response.prefill;
  fill.mySubmission = MySubmission::fromResponse(response.mySubmission);
  fill.bannerUrl = response.bannerUrl;
  return fill;
}

bool FormFill::allowsFamilyAttendees() const {
  return attendeeScope == u"FAMILY"_s || attendeeScope == u"ANYONE"_s;
}

FormAnswers FormFill::prefillAnswers() const {
  FormAnswers answers;
  if (prefill.isEmpty()) return answers;
  for (const FormFillField& field : fields) {
    if (!field.isFillable()) continue;
    const QString* text = prefill.find(field.key);
    if (!text || text->trimmed().isEmpty()) continue;
    answers.insert(field.key, foundation::Json(text->toStdString()));
  }
  return answers;
}

bool FormFill::hasBlockedRequiredField() const {
  for (const FormFillField& field : fields) {
    if (!field.required) continue;
    if (!field.isFillable()) return true;
    if (field.type == u"context_choice"_s) {
      const QList<FormFieldOptionView>* options = fieldOptions.find(field.key);
      if (!options || options->isEmpty()) return true;
    }
  }
  return false;
}

QList<FormFieldOptionView> FormFill::optionsFor(const QString& fieldKey) const {
  const QList<FormFieldOptionView>* options = fieldOptions.find(fieldKey);
  return options ? *options : QList<FormFieldOptionView>();
}

}  // namespace halvoren
