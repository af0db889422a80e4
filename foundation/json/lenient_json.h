// Lenient readers of free-form JSON from outside (realtime publications, message bodies): where a typed wire
// model would refuse a value, these read what can be read and report the rest as absent.
//
//   auto object = parseJsonObjectStrictly(publication);  // none for bad UTF-8, bad JSON, a non-object
//   auto id = lenientJsonInteger(object->value("id", Json()));  // 42 for 42, 42.9, "42" and " +42 "
//
// Pure functions; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QByteArrayView>

#include <optional>

namespace halvoren::foundation {

// An integer as is, any other number truncated toward zero, a text that holds an optional sign and decimal
// digits (white space around them ignored) parsed; anything else, and a value beyond qint64, gives none.
std::optional<qint64> lenientJsonInteger(const Json& value);

// The JSON object of `bytes`: none when the bytes are not strict UTF-8, not JSON (parseJson's limits
// included) or not an object.
std::optional<Json> parseJsonObjectStrictly(QByteArrayView bytes);

}  // namespace halvoren::foundation
