#include "app/features/forms/domain/form_city_answer.h"

#include "halvoren_api/model/address_suggestions_models.h"

#include <QtCore/QStringList>

namespace halvoren {

namespace {

std::optional<QString> cityClean(const std::optional<QString>& raw) {
  if (!raw) return std::nullopt;
  QString text = raw->trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> cityCleanJson(const foundation::Json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || !found->is_string()) return std::nullopt;
  return cityClean(QString::fromStdString(found->get<std::string>()));
}

void cityPutPart(foundation::Json& wire, const char* key, const std::optional<QString>& part) {
  if (part) wire[key] = part->toStdString();
}

}  // namespace

FormCityAnswer FormCityAnswer::fromSuggestion(const api::DaDataCitySuggestion& suggestion) {
  return FormCityAnswer{suggestion.value,
                        cityClean(suggestion.city),
                        cityClean(suggestion.area),
                        cityClean(suggestion.region),
                        cityClean(suggestion.country),
                        cityClean(suggestion.fiasId)};
}

std::optional<FormCityAnswer> FormCityAnswer::parse(const foundation::Json* raw) {
  if (!raw || !raw->is_object()) return std::nullopt;
  std::optional<QString> value = cityCleanJson(*raw, "value");
  if (!value) return std::nullopt;
  return FormCityAnswer{*value,
                        cityCleanJson(*raw, "city"),
                        cityCleanJson(*raw, "area"),
                        cityCleanJson(*raw, "region"),
                        cityCleanJson(*raw, "country"),
                        cityCleanJson(*raw, "fiasId")};
}

foundation::Json FormCityAnswer::toWire() const {
  foundation::Json wire = foundation::Json::object();
  wire["value"] = value.toStdString();
  cityPutPart(wire, "city", city);
  cityPutPart(wire, "area", area);
  cityPutPart(wire, "region", region);
  cityPutPart(wire, "country", country);
  cityPutPart(wire, "fiasId", fiasId);
  return wire;
}

QString FormCityAnswer::details() const {
  QStringList parts;
  for (const std::optional<QString>& part : {area, region, country}) {
    if (part && !value.contains(*part, Qt::CaseSensitive)) parts.append(*part);
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace halvoren
