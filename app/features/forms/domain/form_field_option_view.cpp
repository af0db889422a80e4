#include "app/features/forms/domain/form_field_option_view.h"

#include "halvoren_api/model/forms_models.h"

namespace halvoren {

FormFieldOptionPersonView FormFieldOptionPersonView::fromResponse(const api::FormFieldOptionPerson& person) {
  return FormFieldOptionPersonView{person.name, person.role, person.photoUrl, person.bio};
}

FormFieldOptionView FormFieldOptionView::fromResponse(const api::FormFieldOption& option) {
  FormFieldOptionView view;
  view.value = option.value;
  view.label = option.label;
  view.note = option.note;
  view.available = option.available;
  view.seatsLeft = option.seatsLeft;
  view.seatsLow = option.seatsLow.value_or(false);
  view.description = option.description;
  if (option.tags) view.tags = *option.tags;
  if (option.people) {
    view.people.reserve(option.people->size());
    for (const api::FormFieldOptionPerson& person : *option.people)
      view.people.append(FormFieldOptionPersonView::fromResponse(person));
  }
  view.unavailableReason = option.unavailableReason;
  return view;
}

FormFieldOptionsByKey FormFieldOptionView::mapFromWire(
    const std::optional<api::StringMap<QList<api::FormFieldOption>>>& wire) {
  FormFieldOptionsByKey byKey;
  if (!wire) return byKey;
  for (const auto& [key, options] : *wire) {
    QList<FormFieldOptionView>& views = byKey.insert(key, {});
    views.reserve(options.size());
    for (const api::FormFieldOption& option : options) views.append(fromResponse(option));
  }
  return byKey;
}

}  // namespace halvoren
