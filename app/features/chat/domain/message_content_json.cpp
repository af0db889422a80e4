#include "app/features/chat/domain/message_content_json.h"

#include "foundation/json/lenient_json.h"

namespace halvoren {

using foundation::Json;

const Json* bodyValue(const Json* body, const char* key) {
  if (!body || !body->is_object()) return nullptr;
  const auto it = body->find(key);
  return it == body->end() ? nullptr : &*it;
}

QString bodyText(const Json* body, const char* key) {
  const Json* value = bodyValue(body, key);
  return value && value->is_string() ? foundation::jsonString(*value) : QString();
}

std::optional<QString> bodyTrimmedText(const Json* body, const char* key) {
  const Json* value = bodyValue(body, key);
  if (!value || !value->is_string()) return std::nullopt;
  QString text = foundation::jsonString(*value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<qint64> bodyOptionalInt(const Json* body, const char* key) {
  const Json* value = bodyValue(body, key);
  return value ? foundation::lenientJsonInteger(*value) : std::nullopt;
}

qint64 bodyInt(const Json* body, const char* key) { return bodyOptionalInt(body, key).value_or(0); }

bool bodyBool(const Json* body, const char* key) {
  const Json* value = bodyValue(body, key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_string()) return foundation::jsonString(*value).compare(u"true", Qt::CaseInsensitive) == 0;
  return false;
}

QList<qint64> bodyIntList(const Json* body, const char* key, std::optional<qint64> cap) {
  QList<qint64> result;
  const Json* value = bodyValue(body, key);
  if (!value || !value->is_array()) return result;
  for (const Json& element : *value) {
    const auto n = foundation::lenientJsonInteger(element);
    if (!n || *n < 0) continue;
    result.append(cap && *n > *cap ? *cap : *n);
  }
  return result;
}

}  // namespace halvoren
