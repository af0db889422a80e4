// FormFieldOptionView: one rich option of a choice or context-choice field (its seats, its note, its
// details and the people behind it), and FormFieldOptionPersonView, one of those people.
//
//   FormFieldOptionsByKey byKey = FormFieldOptionView::mapFromWire(reply.fieldOptions);
//   if (const auto* options = byKey.find(u"session"_s)) for (const FormFieldOptionView& o : *options) …
//
// Values; lists absent on the wire are empty, seatsLow absent is false. Any thread.
#pragma once

#include "halvoren_api/src/model/string_map.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

namespace api {
struct FormFieldOption;
struct FormFieldOptionPerson;
}  // namespace api

struct FormFieldOptionPersonView {
  QString name;
  std::optional<QString> role;
  // Resolve with formOptionPhotoProvider before loading.
  std::optional<QString> photoUrl;
  std::optional<QString> bio;

  static FormFieldOptionPersonView fromResponse(const api::FormFieldOptionPerson& person);
  bool operator==(const FormFieldOptionPersonView&) const = default;
};

struct FormFieldOptionView;
// Options by field key, in the order the server listed the keys.
using FormFieldOptionsByKey = api::StringMap<QList<FormFieldOptionView>>;

struct FormFieldOptionView {
  QString value;
  QString label;
  std::optional<QString> note;
  bool available = false;
  std::optional<qint64> seatsLeft;
  bool seatsLow = false;
  std::optional<QString> description;
  QStringList tags;
  QList<FormFieldOptionPersonView> people;
  std::optional<QString> unavailableReason;

  static FormFieldOptionView fromResponse(const api::FormFieldOption& option);
  // Every key in its place, its options converted in order; absent or empty gives an empty map.
  static FormFieldOptionsByKey mapFromWire(
      const std::optional<api::StringMap<QList<api::FormFieldOption>>>& wire);
  bool operator==(const FormFieldOptionView&) const = default;
};

}  // namespace halvoren
