#include "app/core/people/picker_person.h"

namespace halvoren {

SearchKeyIndex pickerSearchIndex(const QList<PickerPerson>& people) {
  QStringList names;
  names.reserve(people.size());
  for (const PickerPerson& person : people) names.append(person.name);
  return SearchKeyIndex(names);
}

QList<PickerPerson> pickerListedPeople(const QList<PickerPerson>& people, const SearchKeyIndex& index,
                                       const QString& query, bool screenFilters) {
  if (screenFilters || query.trimmed().isEmpty()) return people;
  const QList<qsizetype> hits = index.matching(query);
  QList<PickerPerson> listed;
  listed.reserve(hits.size());
  for (const qsizetype at : hits) listed.append(people[at]);
  return listed;
}

QList<PickerPerson> pickerListedPeople(const QList<PickerPerson>& people, const QString& query,
                                       bool screenFilters) {
  if (screenFilters || query.trimmed().isEmpty()) return people;
  return pickerListedPeople(people, pickerSearchIndex(people), query, screenFilters);
}

QString pickerChipCaption(const QString& name) {
  const qsizetype space = name.indexOf(QLatin1Char(' '));
  return space < 0 ? name : name.left(space);
}

}  // namespace halvoren
