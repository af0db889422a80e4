// FormAnswers: the answers of one form as they are sent, one entry per answered field keyed by the field's
// key, in the order the fields were answered: an option value, a list of values, a boolean, a date text
// ("yyyy-MM-dd"), a number, a city map or a list of media upload ids.
//
//   FormAnswers answers;
//   answers.insert(u"name"_s, foundation::Json("Anna"));
//   answers.insert(u"guests"_s, foundation::Json(2));
//
// A value type; equality ignores the order of the keys.
#pragma once

#include "foundation/json/json.h"
#include "halvoren_api/src/model/string_map.h"

namespace halvoren {

using FormAnswers = api::StringMap<foundation::Json>;

}  // namespace halvoren
