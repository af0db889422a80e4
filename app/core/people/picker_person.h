// PickerPerson: one candidate of the people picker: user id, name and, optionally, a subtitle and an avatar.
//
//   PickerPerson{.id = 7, .name = u"Anna Petrova"_s, .subtitle = u"Youth ministry"_s, .avatarUrl = key};
//
// A plain value.
#pragma once

#include "app/core/utils/search_key_index.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct PickerPerson {
  qint64 id = 0;
  QString name;
  std::optional<QString> subtitle;
  std::optional<QString> avatarUrl;
  bool operator==(const PickerPerson&) const = default;
};

// The names of `people` prepared for searching, built once per list of candidates.
SearchKeyIndex pickerSearchIndex(const QList<PickerPerson>& people);

// The people a picker lists for `query`: all of `people` when the screen filters them itself or the query is
// blank, else those whose folded name (lower case, "ё" as "е") contains the trimmed, folded query, in their
// given order. `index` is pickerSearchIndex(people).
QList<PickerPerson> pickerListedPeople(const QList<PickerPerson>& people, const SearchKeyIndex& index,
                                       const QString& query, bool screenFilters);
QList<PickerPerson> pickerListedPeople(const QList<PickerPerson>& people, const QString& query,
                                       bool screenFilters);

// The caption under a chosen person's chip: the name up to its first space (all of it without one).
QString pickerChipCaption(const QString& name);

}  // namespace halvoren
