// Json: the client's JSON value, nlohmann::ordered_json (keeps key order and 64-bit integers).
//
// Wire models are encoded into and decoded from it; key order is the declaration order of the model.
// Strings inside are UTF-8 std::string; use the helpers to cross to QString.
//
//   Json body = Json::object();
//   body["phone"] = toJson(phone);                       // QString → JSON string
//   QString name = jsonString(reply.at("name"));        // JSON string → QString (throws if not a string)
//   Json parsed = parseJson(bytes);                      // throws JsonParseError
//
// A value type; not shared between threads while being changed.
#pragma once

#include "foundation/async/error.h"

#include <nlohmann/json.hpp>

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace halvoren::foundation {

using Json = nlohmann::ordered_json;

// Text that is not JSON. `message()` tells where.
class JsonParseError : public Error {
 public:
  using Error::Error;
};

inline Json toJson(const QString& text) { return Json(text.toStdString()); }

// The text of a JSON string; throws Json's type_error for any other value.
inline QString jsonString(const Json& value) {
  return QString::fromStdString(value.get_ref<const Json::string_t&>());
}

Json parseJson(QByteArrayView bytes);
// Compact text, UTF-8.
QByteArray dumpJson(const Json& value);

}  // namespace halvoren::foundation
