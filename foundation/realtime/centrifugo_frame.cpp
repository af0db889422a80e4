#include "foundation/realtime/centrifugo_frame.h"

#include "foundation/async/duration_from_seconds.h"
#include "foundation/json/json_limits.h"

#include <limits>

namespace halvoren::foundation {

namespace {

const Json* fieldOf(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

QString centrifugoText(const Json& object, const char* key) {
  const Json* value = fieldOf(object, key);
  return value && value->is_string() ? jsonString(*value) : QString();
}

qint64 centrifugoInteger(const Json& object, const char* key, qint64 fallback) {
  const Json* value = fieldOf(object, key);
  return value ? jsonTruncatedInteger(*value).value_or(fallback) : fallback;
}

int centrifugoCode(const Json& object, const char* key) {
  const qint64 code = centrifugoInteger(object, key);
  if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(code);
}

bool centrifugoFlag(const Json& object, const char* key) {
  const Json* value = fieldOf(object, key);
  return value && value->is_boolean() && value->get<bool>();
}

qint64 centrifugoSeconds(const Json& object, const char* key) {
  const Json* value = fieldOf(object, key);
  if (!value || !value->is_number()) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(durationFromSeconds(value->get<double>())).count();
}

}  // namespace halvoren::foundation
