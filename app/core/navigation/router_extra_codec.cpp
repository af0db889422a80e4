#include "app/core/navigation/router_extra_codec.h"

#include "foundation/json/json_limits.h"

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
  // Out-of-range numbers cannot name an entry.
  const std::optional<qint64> ref = foundation::jsonTruncatedInteger(*it);
  if (!ref) return {};
  for (const auto& [key, extra] : registry_) {
    if (key == *ref) return extra;
  }
  return {};
}

const foundation::Provider<std::shared_ptr<RouterExtraCodec>> routerExtraCodecProvider =
    foundation::Provider<std::shared_ptr<RouterExtraCodec>>::keepAlive(
        QStringLiteral("routerExtraCodecProvider"),
        [](foundation::Ref&) { return std::make_shared<RouterExtraCodec>(); });

}  // namespace halvoren
