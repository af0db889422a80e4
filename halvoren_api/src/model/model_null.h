// ModelNull: the empty model that stands where the server declares a value that is always null.
//
// Envelopes hold it in `error` (and `data` of VoidApiResponse): whatever the key holds, null included, is
// read as ModelNull without being looked at, and it is written as an empty object. All instances are
// equal and hash alike.
//
//   ModelNull::fromJson(anything) == ModelNull{};   // true
//   ModelNull{}.toJson();                           // {}
//
// An empty value type; safe anywhere.
#pragma once

#include "halvoren_api/src/model/json_fwd.h"

#include <QtCore/QString>

#include <cstddef>

namespace halvoren::api {

struct ModelNull {
  static ModelNull fromJson(const foundation::Json&) { return {}; }
  foundation::Json toJson() const;
  QString toString() const { return QStringLiteral("{}"); }
  bool operator==(const ModelNull&) const = default;
};

inline size_t qHash(ModelNull, size_t seed = 0) noexcept { return seed; }

}  // namespace halvoren::api
