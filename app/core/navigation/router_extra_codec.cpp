#include "app/core/navigation/router_extra_codec.h"

#include <cmath>
#include <limits>

namespace halvoren {

std::optional<foundation::Json> RouterExtraCodec::encode(const std::any& extra) {
  if (!extra.has_value()) return std::nullopt;
  const qint64 ref = nextRef_++;
  registry_.emplace_back(ref, extra);
  if (registry_.size() > static_cast<size_t>(kCapacity)) registry_.pop_front();
  foundation::Json out = foundation::Json::object();
  out[kRefKey] = ref;
  return out;
}

std::any RouterExtraCodec::decode(const foundation::Json& value) const {
  if (!value.is_object()) return {};
  const auto it = value.find(kRefKey);
  if (it == value.end()) return {};
  qint64 ref = 0;
  if (it->is_number_integer()) {
    ref = it->get<qint64>();
  } else if (it->is_number_float()) {
    const double d = it->get<double>();
    // Out-of-range or non-finite numbers cannot name an entry.
    if (!std::isfinite(d) || std::abs(d) >= 9.2e18) return {};
    ref = static_cast<qint64>(std::trunc(d));
  } else {
    return {};
  }
  for (const auto& [key, extra] : registry_) {
    if (key == ref) return extra;
  }
  return {};
}

}  // namespace halvoren
