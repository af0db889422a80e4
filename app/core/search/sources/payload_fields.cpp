#include "app/core/search/sources/payload_fields.h"

namespace halvoren {

foundation::Json payloadObject(const QString& payload) {
  try {
    foundation::Json parsed = foundation::parseJson(payload.toUtf8());
    if (parsed.is_object()) return parsed;
  } catch (const std::exception&) {
  }
  return foundation::Json::object();
}

std::optional<QString> stringField(const foundation::Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace halvoren
