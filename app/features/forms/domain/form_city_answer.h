// FormCityAnswer: the answer of a city field — the place as shown and sent, and, when it came from the
// address directory, its parts and the directory's id. Made from a suggestion, from typed text or from a
// stored answer; sent as the small JSON object toWire() gives.
//
//   FormCityAnswer typed{u"Kazan"_s};
//   answers.insert(field.key, typed.toWire());                // {"value": "Kazan"}
//   std::optional<FormCityAnswer> back = FormCityAnswer::parse(answers.find(field.key));
//   label->setText(answer.details());                         // "Tatarstan, Russia"
//
// Every part, when present, is trimmed and not empty. A value; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct DaDataCitySuggestion;
}  // namespace api

struct FormCityAnswer {
  QString value;
  std::optional<QString> city;
  std::optional<QString> area;
  std::optional<QString> region;
  std::optional<QString> country;
  std::optional<QString> fiasId;

  // The value as the directory sent it; the parts cleaned.
  static FormCityAnswer fromSuggestion(const api::DaDataCitySuggestion& suggestion);
  // A stored answer: a map whose "value" is a text not blank; none for anything else.
  static std::optional<FormCityAnswer> parse(const foundation::Json* raw);
  static std::optional<FormCityAnswer> parse(const foundation::Json& raw) { return parse(&raw); }

  // "value", then "city", "area", "region", "country", "fiasId", each only when present.
  foundation::Json toWire() const;
  // The present parts among area, region and country that the value does not already contain
  // (case-sensitive), joined by ", "; empty when none remains.
  QString details() const;

  bool operator==(const FormCityAnswer&) const = default;
};

}  // namespace halvoren
