#include "app/features/forms/presentation/hub/form_answer_text.h"

#include "app/features/forms/domain/form_city_answer.h"
#include "app/l10n/forms_strings.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString answerScalarText(const foundation::Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return u"—"_s;
  if (value.is_boolean()) return value.get<bool>() ? u"✓"_s : u"—"_s;
  return QString::fromStdString(value.dump());
}

bool answerIsUploadIds(const foundation::Json& value) {
  if (!value.is_array() || value.empty()) return false;
  for (const foundation::Json& element : value)
    if (!element.is_number()) return false;
  return true;
}

}  // namespace

QString formAnswerText(const FormsStrings& texts, const foundation::Json& value) {
  if (value.is_null()) return u"—"_s;
  if (answerIsUploadIds(value)) return texts.formsFilesCount(static_cast<int>(value.size()));
  if (value.is_array()) {
    QStringList parts;
    for (const foundation::Json& element : value) parts.append(answerScalarText(element));
    return parts.join(u", "_s);
  }
  if (value.is_boolean()) return value.get<bool>() ? u"✓"_s : u"—"_s;
  if (value.is_object()) {
    if (const std::optional<FormCityAnswer> city = FormCityAnswer::parse(value)) return city->value;
  }
  return answerScalarText(value);
}

}  // namespace halvoren
