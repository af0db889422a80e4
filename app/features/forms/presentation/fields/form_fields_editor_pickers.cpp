// FormFieldsEditor: the pickers of a single choice (a sheet of the options), a date and a city. The fields'
// widgets are in form_fields_editor.cpp.
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/features/forms/presentation/fields/form_city_picker_sheet.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<> FormFieldsEditor::pickChoice(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const FormFillField field = fields_[index];
  const std::optional<QString> current = singleChoices_.contains(fieldKey)
                                             ? std::optional<QString>(singleChoices_.value(fieldKey))
                                             : std::nullopt;
  QList<ChoiceSheetOption> options;
  for (const QString& option : field.options) {
    options.append({option, u"form-choice-"_s + field.key + u"-"_s + option, current == option});
  }
  auto alive = lifetime_.token();
  const std::optional<int> picked = co_await showChoiceSheet(this, field.label, options);
  if (!alive || !picked) co_return;
  singleChoices_.insert(fieldKey, field.options.at(*picked));
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

QCoro::Task<> FormFieldsEditor::pickDate(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const QString title = fields_[index].label;
  const foundation::DateTime now = container_.read(foundation::clockProvider)->now().toLocal();
  const QDate start = dates_.value(fieldKey, now.date());
  const foundation::DateTime initial = foundation::DateTime::local(start.year(), start.month(), start.day());
  const foundation::DateTime minimum = foundation::DateTime::local(1900, 1, 1);
  const foundation::DateTime maximum = foundation::DateTime::local(now.year() + 10, 12, 31);
  auto alive = lifetime_.token();
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      this, initial, HalvorenDatePickerMode::date, title, minimum, maximum);
  if (!alive || !picked) co_return;
  dates_.insert(fieldKey, picked->date());
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

QCoro::Task<> FormFieldsEditor::pickCity(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const QString title = fields_[index].label;
  const std::optional<FormCityAnswer> current =
      cities_.contains(fieldKey) ? std::optional<FormCityAnswer>(cities_.value(fieldKey)) : std::nullopt;
  auto alive = lifetime_.token();
  const std::optional<FormCitySelection> picked =
      co_await FormCityPickerSheet::show(this, container_, current, title);
  if (!alive || !picked) co_return;
  if (picked->answer)
    cities_.insert(fieldKey, *picked->answer);
  else
    cities_.remove(fieldKey);
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

}  // namespace halvoren
