#include "app/core/ui/people_picker/picker_person.h"

namespace halvoren {

QList<PickerPerson> pickerListedPeople(const QList<PickerPerson>& people, const QString& query,
                                       bool screenFilters) {
  if (screenFilters) return people;
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return people;
  QList<PickerPerson> listed;
  for (const PickerPerson& person : people) {
    if (person.name.toLower().contains(needle)) listed << person;
  }
  return listed;
}

QString pickerChipCaption(const QString& name) {
  const qsizetype space = name.indexOf(QLatin1Char(' '));
  return space < 0 ? name : name.left(space);
}

}  // namespace halvoren
