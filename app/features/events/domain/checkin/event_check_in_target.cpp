#include "app/features/events/domain/checkin/event_check_in_target.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"

#include <cmath>
#include <tuple>

namespace halvoren {

using foundation::Json;

namespace {

// A whole JSON number (an integer, or a float without a fraction that fits 64 bits).
std::optional<qint64> checkInTargetWholeNumber(const Json& value) {
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18) return static_cast<qint64>(d);
  }
  return std::nullopt;
}

}  // namespace

Json EventCheckInTarget::toCacheJson() const {
  Json out = Json::object();
  out["scope"] = checkInScopeWire(scope).toStdString();
  out["sessionId"] = sessionId ? Json(*sessionId) : Json(nullptr);
  out["title"] = title ? Json(title->toStdString()) : Json(nullptr);
  return out;
}

std::optional<EventCheckInTarget> EventCheckInTarget::fromCacheJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto scopeIt = json.find("scope");
  if (scopeIt == json.end() || !scopeIt->is_string()) return std::nullopt;
  const std::optional<EventCheckInScope> scope =
      checkInScopeFromWire(QString::fromStdString(scopeIt->get<std::string>()));
  if (!scope) return std::nullopt;
  EventCheckInTarget target{.scope = *scope};
  if (const auto it = json.find("sessionId"); it != json.end() && !it->is_null()) {
    target.sessionId = checkInTargetWholeNumber(*it);
    if (!target.sessionId) return std::nullopt;
  }
  if (target.scope == EventCheckInScope::session && !target.sessionId) return std::nullopt;
  if (const auto it = json.find("title"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) return std::nullopt;
    target.title = QString::fromStdString(it->get<std::string>());
  }
  return target;
}

QString EventCheckInTarget::toString() const {
  return RecordTextForm(u"EventCheckInTarget")
      .field(u"scope", halvoren::toString(scope))
      .field(u"sessionId", sessionId)
      .field(u"title", title)
      .text();
}

size_t qHash(const EventCheckInTarget& value, size_t seed) {
  return foundation::hashValue(
      std::make_tuple(QStringLiteral("EventCheckInTarget"), value.scope, value.sessionId, value.title), seed);
}

}  // namespace halvoren
