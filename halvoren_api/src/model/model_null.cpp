#include "halvoren_api/src/model/model_null.h"

#include "foundation/json/json.h"

namespace halvoren::api {

foundation::Json ModelNull::toJson() const { return foundation::Json::object(); }

}  // namespace halvoren::api
