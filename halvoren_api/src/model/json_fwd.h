// The name of the wire JSON type without its full definition, for headers that only mention it.
//
// Generated model headers declare `fromJson(const foundation::Json&)` and `toJson()`; pulling the whole of
// nlohmann/json into every file that uses a model would slow the build, so they include this instead. The
// alias is the same as in foundation/json/json.h (a repeated alias of the same type is allowed); code that
// builds or reads JSON values includes that header.
//
//   #include "halvoren_api/src/model/json_fwd.h"
//   foundation::Json toJson() const;   // declaration only
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace halvoren::foundation {

using Json = nlohmann::ordered_json;

}  // namespace halvoren::foundation
