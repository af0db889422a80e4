#include "app/features/tasks/domain/task_payload.h"

#include <cmath>
#include <limits>

namespace halvoren {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected, const Json& value) {
  throw TaskPayloadException(u"Task payload \""_s + QString::fromLatin1(key) + u"\": expected "_s +
                             QString::fromLatin1(expected) + u", found "_s +
                             QString::fromLatin1(value.type_name()));
}

}  // namespace

qint64 truncatedJsonInteger(const Json& value, const char* what) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
      wrongType(what, "a 64-bit integer", value);
    }
    return value.get<qint64>();
  }
  if (value.is_number_float()) {
    const double truncated = std::trunc(value.get<double>());
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 ||
        truncated < -9223372036854775808.0) {
      wrongType(what, "a 64-bit integer", value);
    }
    return static_cast<qint64>(truncated);
  }
  wrongType(what, "a number", value);
}

TaskPayload TaskPayload::decode(const QString& text) {
  Json parsed = Json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) parsed = Json::object();
  return TaskPayload(std::move(parsed));
}

TaskPayload::TaskPayload(Json object) : object_(object.is_object() ? std::move(object) : Json::object()) {}

const Json* TaskPayload::find(const char* key) const {
  const auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<QString> TaskPayload::text(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongType(key, "text", *value);
  return QString::fromStdString(value->get<std::string>());
}

std::optional<qint64> TaskPayload::number(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  return truncatedJsonInteger(*value, key);
}

std::optional<qint64> TaskPayload::integer(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_number_integer()) wrongType(key, "an integer", *value);
  return truncatedJsonInteger(*value, key);
}

bool TaskPayload::isTrue(const char* key) const {
  const Json* value = find(key);
  return value && value->is_boolean() && value->get<bool>();
}

std::optional<bool> TaskPayload::flag(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) wrongType(key, "a flag", *value);
  return value->get<bool>();
}

QList<qint64> TaskPayload::numberList(const char* key) const {
  QList<qint64> numbers;
  const Json* value = find(key);
  if (!value || !value->is_array()) return numbers;
  for (const Json& element : *value) numbers.append(truncatedJsonInteger(element, key));
  return numbers;
}

std::optional<foundation::DateTime> TaskPayload::dateTime(const char* key) const {
  const Json* value = find(key);
  if (!value || !value->is_string()) return std::nullopt;
  return foundation::DateTime::tryParse(QString::fromStdString(value->get<std::string>()));
}

}  // namespace halvoren
