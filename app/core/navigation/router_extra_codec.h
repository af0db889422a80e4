// RouterExtraCodec: turns a route's typed extra into plain data and back, for anything that stores locations
// as plain data (a location history, a saved stack). The object itself stays in memory; the plain form is a
// reference {"__halvorenExtraRef": n} to it. The newest 256 extras are kept; older references decode to none.
//
//   auto codec = container.read(routerExtraCodecProvider);
//   std::optional<Json> plain = codec->encode(std::any(args));     // {"__halvorenExtraRef": 0}
//   std::any back = codec->decode(*plain);                          // args, until 256 newer ones evict it
//
// Encoding the same object twice stores it twice. Decoding never throws and never removes an entry.
// One instance per container (the provider below); UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/json/json.h"

#include <QtCore/QString>

#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace halvoren {

class RouterExtraCodec {
 public:
  static constexpr int kCapacity = 256;
  static inline const char* const kRefKey = "__halvorenExtraRef";

  // None for no extra (no number is used up).
  std::optional<foundation::Json> encode(const std::any& extra);
  // The stored extra, or an empty value for anything that is not a live reference.
  std::any decode(const foundation::Json& value) const;

 private:
  std::deque<std::pair<qint64, std::any>> registry_;
  qint64 nextRef_ = 0;
};

extern const foundation::Provider<std::shared_ptr<RouterExtraCodec>> routerExtraCodecProvider;

}  // namespace halvoren
