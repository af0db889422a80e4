// Reading single fields of a cached server payload (a JSON object stored as text) without decoding the whole
// model: a payload that is not a JSON object reads as an empty object, a field that is not a string as none.
//
//   std::optional<QString> d = stringField(payloadObject(row.payload), "description");
//
// Pure functions; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

foundation::Json payloadObject(const QString& payload);
std::optional<QString> stringField(const foundation::Json& object, const char* key);

}  // namespace halvoren
