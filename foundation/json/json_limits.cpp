#include "foundation/json/json_limits.h"

#include <cmath>
#include <limits>

namespace halvoren::foundation {

namespace {

// 2^63 is exact in a double; a whole part at or beyond it (or NaN) has no qint64 value.
constexpr double kInt64Bound = 9223372036854775808.0;

}  // namespace

std::optional<qint64> jsonInteger(const Json& value) {
  // Unsigned first: Json hands out its signed pointer for an unsigned value too.
  if (const auto* u = value.get_ptr<const Json::number_unsigned_t*>()) {
    if (*u > Json::number_unsigned_t(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(*u);
  }
  if (const auto* i = value.get_ptr<const Json::number_integer_t*>()) return qint64(*i);
  return std::nullopt;
}

std::optional<qint64> jsonTruncatedInteger(const Json& value) {
  if (const auto* d = value.get_ptr<const Json::number_float_t*>()) return truncatedInteger(*d);
  return jsonInteger(value);
}

std::optional<qint64> truncatedInteger(double value) {
  const double whole = std::trunc(value);
  if (!(whole >= -kInt64Bound && whole < kInt64Bound)) return std::nullopt;
  return qint64(whole);
}

}  // namespace halvoren::foundation
